// A desktop whose answers the test decides: message-box answers, print-dialog
// outcomes and printer failures, a chosen display density; it records what it was asked.
#pragma once

#include "host/desktop.h"

#include <QImage>
#include <QString>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

struct AskedMessage {
    QString prompt;
    int style;
    QString title;
    QWidget* over; // the window it belongs to
};

struct PrintedImage {
    QImage image;
    QSizeF printableInches; // of the sheet it was printed on
};

// A voice that records what it is given; the test says when a text has been spoken.
class ScriptedVoice : public host::Voice {
public:
    QString problem() override { return fault; }
    void say(const QString& text, std::function<void()> done) override
    {
        said.push_back(text);
        m_done = std::move(done);
    }
    void stop() override
    {
        ++stops;
        m_done = nullptr;
    }
    void setRate(double r) override { rate = r; }
    // The text last said has been spoken to its end.
    void finish()
    {
        if (auto done = std::exchange(m_done, nullptr))
            done();
    }
    bool speaking() const { return bool(m_done); }

    QString fault; // what problem() answers
    std::vector<QString> said;
    int stops = 0;
    double rate = 0;

private:
    std::function<void()> m_done;
};

class ScriptedDesktop : public host::Desktop {
public:
    // Answers, in order; when none is left the box answers No (or OK).
    std::deque<int> answers;
    // Runs while a message box is open, before it answers (a test can look at the screen).
    std::function<void()> onMessage;
    std::vector<AskedMessage> messages;

    enum class PrintOutcome { Ok, Cancel, FailOpen, FailEnd };
    std::deque<PrintOutcome> printOutcomes;
    std::vector<host::PrintSettings> printDialogs;
    std::vector<QWidget*> printDialogOwners;
    std::vector<PrintedImage> printed;
    // The sheet the printer offers: A4 less Qt's default margins, and its dots per inch.
    QSizeF printableInches{202.94 / 25.4, 289.94 / 25.4};
    int printerDpi = 300;
    int documentsEnded = 0;

    std::vector<QString> commands;
    bool shellFails = false;

    int dpi = 120;
    int ends = 0;

    int messageBox(const QString& prompt, int style, const QString& title, QWidget* over) override;
    std::unique_ptr<host::Printer> printDialog(const host::PrintSettings& settings, QWidget* parent) override;
    void shell(const QString& command, int windowStyle) override;
    int logicalDpi() override { return dpi; }
    void end() override { ++ends; }

    ScriptedVoice speech;
    int voiceReached = 0;
    bool screenReader = false;
    host::Voice& voice() override
    {
        ++voiceReached;
        return speech;
    }
    bool screenReaderRunning() override { return screenReader; }
};
