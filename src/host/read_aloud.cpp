#include "host/read_aloud.h"

#include "host/form_widget.h"
#include "host/stage.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>

namespace host {

namespace {

constexpr double kRateStep = 0.25;

bool endsSentence(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?'); }
bool breaksLine(QChar c) { return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

QString joined(const QString& first, const QString& then)
{
    if (first.isEmpty() || then.isEmpty())
        return first.isEmpty() ? then : first;
    return endsSentence(first.back()) ? first + QLatin1Char(' ') + then : first + QStringLiteral(". ") + then;
}

// What a screen reader hears of a widget: its name and description.
QString wordsOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        return {};
    return joined(iface->text(QAccessible::Name).simplified(), iface->text(QAccessible::Description).simplified());
}

QTextEdit* textBoxOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* box = qobject_cast<QTextEdit*>(w))
            return box;
    return nullptr;
}

template <class W> W* ancestor(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* found = dynamic_cast<W*>(w))
            return found;
    return nullptr;
}

// The widget that stands for what lies under the pointer in a window or picture box: a
// painted control's stand-in, else the widget itself.
QWidget* pointedAt(QWidget* widget, QPoint pos)
{
    auto* container = dynamic_cast<ContainerWidget*>(widget);
    if (!container || !container->current())
        return widget;
    const auto& controls = container->form().controls();
    // Front to back: the layouts store the front last.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const Control& c = **it;
        if (c.container() == container->self() && c.visible() && c.proxy() && c.pixelRect().contains(pos))
            return c.proxy();
    }
    return container->self() ? widget : nullptr; // a window's background says nothing
}

// The body text of a window: its first text box that is shown.
QTextEdit* bodyOf(FormWidget& window)
{
    for (const auto& c : window.form().controls())
        if (auto* box = qobject_cast<QTextEdit*>(c->widget()); box && c->visible())
            return box;
    return nullptr;
}

} // namespace

std::vector<std::pair<int, int>> sentencesOf(const QString& text)
{
    std::vector<std::pair<int, int>> found;
    const int n = int(text.size());
    int start = 0;
    auto close = [&](int end) { // [start, end) less the spaces around it
        while (start < end && text[start].isSpace())
            ++start;
        int last = end;
        while (last > start && text[last - 1].isSpace())
            --last;
        if (last > start)
            found.emplace_back(start, last - start);
        start = end;
    };
    for (int i = 0; i < n; ++i) {
        if (breaksLine(text[i])) {
            close(i);
            continue;
        }
        if (!endsSentence(text[i]))
            continue;
        int end = i + 1;
        // Closing quotes and brackets belong to the sentence they close.
        while (end < n && QStringLiteral("\"')\u201D\u2019").contains(text[end]))
            ++end;
        if (end == n || text[end].isSpace() || text[end].isUpper()) {
            close(end);
            i = end - 1;
        }
    }
    close(n);
    return found;
}

const QColor& ReadAloud::highlight()
{
    static const QColor pale(0xBB, 0xA2, 0xCE); // the product's pale lavender, under black text
    return pale;
}

ReadAloud::ReadAloud(Desktop& desktop, Stage& stage, std::function<void(const QString&)> message)
    : m_desktop(desktop), m_stage(stage), m_message(std::move(message))
{
}

ReadAloud::~ReadAloud()
{
    QObject::disconnect(m_focus);
    if (m_voice)
        m_voice->stop(); // nothing it was saying calls back into this
}

bool ReadAloud::toggle()
{
    if (m_on) {
        cut();
        m_voice->stop();
        m_on = false;
        qApp->removeEventFilter(this);
        QObject::disconnect(m_focus);
        tell(QStringLiteral("Read aloud off."));
        return false;
    }
    if (!m_voice) {
        m_voice = &m_desktop.voice();
        m_voice->setRate(m_rate);
    }
    if (const QString problem = m_voice->problem(); !problem.isEmpty()) {
        m_message(QStringLiteral("Read aloud needs the desktop's speech service, which cannot speak here (%1). "
                                 "Install the Debian packages speech-dispatcher and espeak-ng, then switch read "
                                 "aloud on again with F9.")
                      .arg(problem));
        return false;
    }
    m_on = true;
    m_screenReader = m_desktop.screenReaderRunning();
    qApp->installEventFilter(this);
    m_focus = QObject::connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget* before, QWidget* now) { focusChanged(before, now); });
    m_pointed = nullptr;
    FormWidget* front = m_stage.front();
    if (m_screenReader) {
        tell(QStringLiteral("Read aloud on. A screen reader is running, so read aloud reads only the pages' text."));
        if (front)
            speak(arrival(*front));
        return true;
    }
    std::vector<Utterance> all{{QStringLiteral("Read aloud on.")}};
    if (front)
        for (Utterance& u : arrival(*front))
            all.push_back(std::move(u));
    speak(std::move(all));
    return true;
}

void ReadAloud::stop()
{
    if (!m_on || (m_current.text.isEmpty() && m_queue.empty()))
        return;
    // Kept for a pace key pressed with this Ctrl, which goes on at the new pace.
    std::deque<Utterance> stopped = std::move(m_queue);
    stopped.push_front(m_current);
    cut();
    m_stopped = std::move(stopped);
    m_voice->stop();
}

void ReadAloud::changeRate(int direction)
{
    const double rate = std::clamp(m_rate + (direction > 0 ? kRateStep : -kRateStep), -1.0, 1.0);
    const bool moved = rate != m_rate;
    m_rate = rate;
    if (!m_on)
        return;
    m_voice->setRate(rate);
    // The text being read, or stopped by the Ctrl of this key, from its sentence on.
    std::deque<Utterance> reading = m_stopped;
    if (m_current.box) {
        reading.assign(m_queue.begin(), m_queue.end());
        reading.push_front(m_current);
    }
    if (moved && !reading.empty() && reading.front().box) {
        speak(std::vector<Utterance>(reading.begin(), reading.end()));
        return;
    }
    tell(!moved ? (direction > 0 ? QStringLiteral("Fastest.") : QStringLiteral("Slowest."))
                : (direction > 0 ? QStringLiteral("Faster.") : QStringLiteral("Slower.")));
}

void ReadAloud::arrived(FormWidget& window)
{
    if (!m_on)
        return;
    m_screenReader = m_desktop.screenReaderRunning();
    m_pointed = nullptr;
    speak(arrival(window));
}

std::vector<ReadAloud::Utterance> ReadAloud::arrival(FormWidget& window) const
{
    QTextEdit* body = bodyOf(window);
    std::vector<Utterance> all;
    if (!m_screenReader) {
        all.push_back({window.windowTitle()});
        // A page's summary is its text's first sentence, read with the rest.
        const QString summary = window.form().summary().simplified();
        if (!summary.isEmpty() && !(body && body->toPlainText().simplified().startsWith(summary)))
            all.push_back({summary});
    }
    if (body)
        for (Utterance& u : reading(body, 0))
            all.push_back(std::move(u));
    return all;
}

void ReadAloud::announced(const QString& text)
{
    // A dialog's question is not cut off by what goes on behind it.
    if (m_on && !m_screenReader && !QApplication::activeModalWidget())
        speak({{text}});
}

void ReadAloud::tell(const QString& words)
{
    if (m_screenReader) {
        if (FormWidget* front = m_stage.front())
            front->form().announce(words);
    } else if (m_on) {
        speak({{words}});
    } else {
        m_voice->say(words, nullptr); // that it is off, its last words
    }
}

void ReadAloud::focusChanged(QWidget* before, QWidget* now)
{
    if (!now)
        return;
    if (FormWidget* front = m_stage.front(); front && front->arrival() == now)
        return; // the window's arrival says it
    if (QTextEdit* box = textBoxOf(now)) {
        if (box != textBoxOf(before) && box->isReadOnly()) {
            // The text from the sentence the caret is in.
            const int position = box->textCursor().position();
            speak(reading(box, position));
        }
        return;
    }
    if (m_screenReader)
        return;
    QString words = wordsOf(now);
    // A message box says its question with the button that has the keyboard.
    if (auto* box = ancestor<QMessageBox>(now); box && ancestor<QMessageBox>(before) != box)
        words = joined(box->text().simplified(), words);
    if (!words.isEmpty())
        speak({{words}});
}

bool ReadAloud::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || m_screenReader || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* help = static_cast<QHelpEvent*>(event);
    // Once, for the widget under the pointer: not again as the event goes up to its parents.
    if (widget->isWindow() || QApplication::widgetAt(help->globalPos()) != widget)
        return false;
    if (textBoxOf(widget))
        return false; // its text is read when it has the keyboard
    QWidget* target = pointedAt(widget, help->pos());
    if (!target || target == m_pointed)
        return false;
    m_pointed = target;
    if (const QString words = wordsOf(target); !words.isEmpty())
        speak({{words}});
    return false;
}

std::vector<ReadAloud::Utterance> ReadAloud::reading(QTextEdit* box, int position) const
{
    const QString text = box->document()->toPlainText();
    std::vector<Utterance> all;
    for (const auto& [from, length] : sentencesOf(text))
        if (from + length > position)
            all.push_back({text.mid(from, length).simplified(), box, from, length});
    return all;
}

void ReadAloud::speak(std::vector<Utterance> utterances)
{
    cut();
    m_queue.assign(utterances.begin(), utterances.end());
    sayNext();
}

void ReadAloud::cut()
{
    m_stopped.clear();
    m_queue.clear();
    m_current = {};
    showHighlight(nullptr);
}

void ReadAloud::sayNext()
{
    if (!m_on || m_queue.empty()) {
        m_current = {};
        showHighlight(nullptr);
        return;
    }
    m_current = m_queue.front();
    m_queue.pop_front();
    showHighlight(&m_current);
    m_voice->say(m_current.text, [this] { sayNext(); });
    failed();
}

bool ReadAloud::failed()
{
    const QString problem = m_voice->problem();
    if (problem.isEmpty())
        return false;
    cut();
    m_on = false;
    qApp->removeEventFilter(this);
    QObject::disconnect(m_focus);
    m_message(QStringLiteral("Read aloud stopped: the desktop's speech service failed (%1).").arg(problem));
    return true;
}

void ReadAloud::showHighlight(const Utterance* u)
{
    if (m_highlighted && (!u || u->box != m_highlighted))
        m_highlighted->setExtraSelections({});
    m_highlighted = u ? u->box : nullptr;
    if (!m_highlighted)
        return;
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(m_highlighted->document());
    mark.cursor.setPosition(u->from);
    mark.cursor.setPosition(u->from + u->length, QTextCursor::KeepAnchor);
    mark.format.setBackground(highlight());
    mark.format.setForeground(Qt::black);
    m_highlighted->setExtraSelections({mark});
    // The sentence in view: its start at the top when it lies outside.
    QTextCursor start(m_highlighted->document()), end(m_highlighted->document());
    start.setPosition(u->from);
    end.setPosition(u->from + u->length);
    const int top = m_highlighted->cursorRect(start).top();
    const int bottom = m_highlighted->cursorRect(end).bottom();
    if (top < 0 || bottom > m_highlighted->viewport()->height()) {
        QScrollBar* bar = m_highlighted->verticalScrollBar();
        bar->setValue(bar->value() + top);
    }
}

} // namespace host
