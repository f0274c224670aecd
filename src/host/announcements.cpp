/*
 * Holds texts back so that at most one utterance is spoken per gap. add drops empty texts and
 * repeats, merges duplicates and same-topic entries, and caps the queue; takeDue joins what waits
 * once dueAt has passed.
 */
#include "host/announcements.h"

#include <algorithm>

namespace host {

std::optional<QString> AnnouncementQueue::add(const QString& text, long long nowMs, const QString& topic)
{
    // A repeat of the last utterance is dropped only while nothing waits.
    if (text.isEmpty() || (m_waiting.empty() && text == m_said))
        return std::nullopt;
    std::erase_if(m_waiting, [&](const Waiting& w) { return w.text == text || (!topic.isEmpty() && w.topic == topic); });
    m_waiting.push_back({text, topic});
    // Only the newest kMostWaiting are kept, so the oldest is dropped.
    if (m_waiting.size() > kMostWaiting)
        m_waiting.erase(m_waiting.begin());
    return takeDue(nowMs);
}

std::optional<QString> AnnouncementQueue::takeDue(long long nowMs)
{
    const std::optional<long long> due = dueAt();
    if (!due || nowMs < *due)
        return std::nullopt;
    QString joined;
    for (const Waiting& w : m_waiting)
        joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
    m_waiting.clear();
    // Only news: what the screen went through and back again since is not said.
    if (joined == m_said)
        return std::nullopt;
    return say(joined, nowMs);
}

std::optional<long long> AnnouncementQueue::dueAt() const
{
    if (m_waiting.empty())
        return std::nullopt;
    // Before anything has been said, what waits is due at 0, at once; said at 5000 with a 1000
    // gap, it is due at 6000.
    return m_saidAt ? *m_saidAt + m_gap : 0;
}

QString AnnouncementQueue::say(const QString& text, long long nowMs)
{
    m_said = text;
    m_saidAt = nowMs;
    return text;
}

} // namespace host
