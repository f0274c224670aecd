// What a window says to assistive technology as its simulations run, and when.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace host {

// One utterance at a time, at most one a gap (a second). What comes within the gap waits
// and is said when it ends as one utterance, oldest first, each text once at its latest
// place, the latest few only; a text with a topic (where the mouse rests) replaces the
// one of that topic that waits. A screen reader that cuts older speech off for newer, as
// Orca does, so hears every state the screen went through, never more than a gap behind.
class AnnouncementQueue {
public:
    static constexpr long long kGapMs = 1000;
    static constexpr std::size_t kMostWaiting = 3;

    // What to say now, or nothing when it waits (or is what was said last).
    std::optional<QString> add(const QString& text, long long nowMs, const QString& topic = {});
    // What waited, joined, once its time has come.
    std::optional<QString> takeDue(long long nowMs);
    // When what waits is due; nothing when nothing waits.
    std::optional<long long> dueAt() const;
    const QString& lastSaid() const { return m_said; }
    void setGap(long long ms) { m_gap = ms; }

private:
    QString say(const QString& text, long long nowMs);

    struct Waiting {
        QString text, topic;
    };
    std::vector<Waiting> m_waiting;
    QString m_said;
    std::optional<long long> m_saidAt;
    long long m_gap = kGapMs;
};

} // namespace host
