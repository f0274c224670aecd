/*
 * Answers the program's message boxes, print dialogs and shell commands from what the test queued,
 * recording each request. A print dialog takes the next queued outcome, Ok when none: Cancel gives
 * no printer, FailOpen throws at printImage, FailEnd at endDoc, and Ok records each image with the
 * current sheet and counts ended documents.
 */
#include "support/scripted_desktop.h"

#include "host/error.h"

namespace {

class ScriptedPrinter : public host::Printer {
public:
    ScriptedPrinter(ScriptedDesktop& desktop, ScriptedDesktop::PrintOutcome outcome)
        : m_desktop(desktop), m_outcome(outcome)
    {
    }
    QSizeF printableInches() const override { return m_desktop.printableInches; }
    int dotsPerInch() const override { return m_desktop.printerDpi; }
    void printImage(const QImage& image) override
    {
        if (m_outcome == ScriptedDesktop::PrintOutcome::FailOpen)
            throw host::Error("The printer could not be opened.");
        // The sheet size is stored by value, so a later change to printableInches leaves earlier
        // records as printed.
        m_desktop.printed.push_back({image, m_desktop.printableInches});
    }
    void endDoc() override
    {
        if (m_outcome == ScriptedDesktop::PrintOutcome::FailEnd)
            throw host::Error("The printer PDF did not take the page: server-error-not-accepting-jobs.");
        ++m_desktop.documentsEnded;
    }

private:
    ScriptedDesktop& m_desktop;
    ScriptedDesktop::PrintOutcome m_outcome;
};

} // namespace

int ScriptedDesktop::messageBox(const QString& prompt, int style, const QString& title, QWidget* over)
{
    messages.push_back({prompt, style, title, over});
    // The hook runs while the box is open, before any answer is taken from the queue.
    if (onMessage)
        onMessage();
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The low three bits of style pick the buttons: a Yes/No box with no queued answer gets No,
    // any other box OK.
    return (style & 7) == host::mb::YesNo ? host::mb::No : host::mb::Ok;
}

std::unique_ptr<host::Printer> ScriptedDesktop::printDialog(const host::PrintSettings& settings, QWidget* over)
{
    printDialogs.push_back(settings);
    printDialogOwners.push_back(over);
    PrintOutcome outcome = PrintOutcome::Ok;
    if (!printOutcomes.empty()) {
        outcome = printOutcomes.front();
        printOutcomes.pop_front();
    }
    if (outcome == PrintOutcome::Cancel)
        return nullptr;
    return std::make_unique<ScriptedPrinter>(*this, outcome);
}

void ScriptedDesktop::shell(const QString& command, int)
{
    // The command is recorded even when the shell is set to fail.
    commands.push_back(command);
    if (shellFails)
        throw host::Error("The address could not be opened.");
}
