// When a window's announcements are said: at once after a quiet gap; what comes within the
// gap joined into the next utterance, in order, each text once, the latest few, a newer
// text of a topic replacing the older; never what was just said.
#include "host/announcements.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace {

using host::AnnouncementQueue;

struct Step {
    long long at;          // ms
    const char* text;      // added; nullptr: only the time passes
    const char* topic;     // nullptr: none
    const char* said;      // what is said at that moment; nullptr: nothing
};

struct Case {
    const char* what;
    std::vector<Step> steps;
};

TEST(AnnouncementQueue, SaysAtMostOnceAGapAndJoinsWhatCameMeanwhile)
{
    const std::array<Case, 6> cases{{
        {"the first at once, the next at the end of the gap",
         {{0, "Signal on the cable.", nullptr, "Signal on the cable."},
          {190, "At rest.", nullptr, nullptr},
          {999, nullptr, nullptr, nullptr},
          {1000, nullptr, nullptr, "At rest."}}},
        {"page 8's phases within one gap, joined in order",
         {{0, "Signal.", nullptr, "Signal."},
          {190, "Port.", nullptr, nullptr},
          {191, "Bus.", nullptr, nullptr},
          {380, "Rest.", nullptr, nullptr},
          {1000, nullptr, nullptr, "Port. Bus. Rest."}}},
        {"a text that comes again keeps its latest place, and only the latest three wait",
         {{0, "A.", nullptr, "A."},
          {10, "B.", nullptr, nullptr},
          {20, "C.", nullptr, nullptr},
          {30, "B.", nullptr, nullptr},
          {40, "D.", nullptr, nullptr},
          {50, "E.", nullptr, nullptr},
          {1000, nullptr, nullptr, "B. D. E."}}},
        {"where the mouse rests replaces where it rested",
         {{0, "Signal.", nullptr, "Signal."},
          {100, "At rest left.", "where", nullptr},
          {200, "Signal.", nullptr, nullptr},
          {300, "At rest right.", "where", nullptr},
          {1000, nullptr, nullptr, "Signal. At rest right."}}},
        {"what was just said is no news, nor a mouse that went and came back to it",
         {{0, "At rest left.", "where", "At rest left."},
          {5000, "At rest left.", "where", nullptr},
          {5100, "At rest right.", "where", "At rest right."},
          {5200, "At rest left.", "where", nullptr},
          {5300, "At rest right.", "where", nullptr},
          {6100, nullptr, nullptr, nullptr}}},
        {"after a quiet gap, at once again",
         {{0, "A.", nullptr, "A."}, {2500, "B.", nullptr, "B."}, {2600, "C.", nullptr, nullptr},
          {3500, nullptr, nullptr, "C."}}},
    }};
    for (const Case& c : cases) {
        AnnouncementQueue queue;
        for (const Step& s : c.steps) {
            std::optional<QString> said = s.text ? queue.add(QString::fromUtf8(s.text), s.at,
                                                               s.topic ? QString::fromUtf8(s.topic) : QString())
                                                  : queue.takeDue(s.at);
            EXPECT_EQ(said.value_or(QString()).toStdString(), s.said ? s.said : "") << c.what << " at " << s.at;
        }
    }
}

TEST(AnnouncementQueue, SaysWhenWhatWaitsIsDue)
{
    AnnouncementQueue queue;
    EXPECT_FALSE(queue.dueAt().has_value());
    queue.add("A.", 100);
    EXPECT_FALSE(queue.dueAt().has_value()); // said, nothing waits
    queue.add("B.", 400);
    EXPECT_EQ(queue.dueAt(), 1100);
    queue.setGap(0);
    EXPECT_EQ(queue.takeDue(400).value_or(QString()), "B.");
    EXPECT_EQ(queue.lastSaid(), "B.");
}

} // namespace
