// Reading aloud, for learners who see the screen but read with difficulty: the program
// speaks through the desktop's speech service, with no screen reader. Off at the start;
// while it is off the voice is never reached and nothing changes.
#pragma once

#include "host/desktop.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

class QTextEdit;

namespace host {

class FormWidget;
class Stage;

// The sentences of a text, as (start, length), without the spaces around them. A
// sentence ends at a full stop, question or exclamation mark before a space, a capital
// letter (text joined without a space) or the end, and at every line break.
std::vector<std::pair<int, int>> sentencesOf(const QString& text);

class ReadAloud final : private QObject {
public:
    // message: tells the learner of a problem, in a message box.
    ReadAloud(Desktop& desktop, Stage& stage, std::function<void(const QString&)> message);
    ~ReadAloud() override;

    bool on() const { return m_on; }
    // On: says so and reads the window in front from its start; off: says so. On fails
    // with one message when the desktop cannot speak. Returns whether it is on.
    bool toggle();
    // Silent at once; what was still to be read is dropped.
    void stop();
    // One step faster (> 0) or slower; a sentence being read starts again at the new rate.
    void changeRate(int direction);

    // What happens on the stage; heard only while on.
    void arrived(FormWidget& window);
    void announced(const QString& text);

    // The highlight on the sentence being read.
    static const QColor& highlight();

private:
    struct Utterance {
        QString text;
        QPointer<QTextEdit> box; // the text it is a sentence of, highlighted while it is read
        int from = 0, length = 0;
    };

    bool eventFilter(QObject* watched, QEvent* event) override; // the pointer's rests
    void focusChanged(QWidget* before, QWidget* now);
    // Says what the learner should hear of a change: through the window's notice while a
    // screen reader speaks, else in the voice.
    void tell(const QString& words);
    // What the window says as it comes in front: its title, what it holds, its text.
    std::vector<Utterance> arrival(FormWidget& window) const;
    // The sentences of a text box from the one at position on.
    std::vector<Utterance> reading(QTextEdit* box, int position) const;
    void speak(std::vector<Utterance> utterances); // cuts off what is said
    void sayNext();
    void cut();
    void showHighlight(const Utterance* u);
    bool failed(); // the voice reports a problem: says it once and switches off

    Desktop& m_desktop;
    Stage& m_stage;
    std::function<void(const QString&)> m_message;
    Voice* m_voice = nullptr; // reached when first switched on
    bool m_on = false;
    bool m_screenReader = false; // a screen reader speaks: leave to it what it says
    double m_rate = 0;
    std::deque<Utterance> m_queue;
    Utterance m_current;
    std::deque<Utterance> m_stopped; // what Ctrl stopped, until anything else is said
    QPointer<QTextEdit> m_highlighted;
    QPointer<QWidget> m_pointed; // what the pointer rested on last
    QMetaObject::Connection m_focus;
};

} // namespace host
