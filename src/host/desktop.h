// The seam to the desktop's program-wide services. The Qt implementation is the real
// one; tests install a scripted one. Nothing else in the program is faked.
#pragma once

#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class QImage;
class QPrinter;
class QWidget;

namespace host {

// Message box styles and answers, with the values the windows are written against.
namespace mb {
inline constexpr int OkOnly = 0, YesNo = 4, Critical = 16, Question = 32, Exclamation = 48, Information = 64;
inline constexpr int Ok = 1, Cancel = 2, Yes = 6, No = 7;
} // namespace mb

inline constexpr int kNoPageNumbers = 8; // print dialog flag: the page-range choice is disabled

struct PrintSettings {
    bool cancelError = false;
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;
    int flags = 0;
    // The job's and the document's title, and the file name the dialog proposes.
    QString documentName;
    bool operator==(const PrintSettings&) const = default;
};

// The printer chosen in the print dialog, for one document.
class Printer {
public:
    virtual ~Printer() = default;
    // What the sheet can take, in the orientation chosen: its printable area in inches,
    // and the dots per inch the printer prints.
    virtual QSizeF printableInches() const = 0;
    virtual int dotsPerInch() const = 0;
    // Prints an image as large as fits the printable area, its proportions kept, centred.
    // Throws host::Error when the printer cannot take it.
    virtual void printImage(const QImage& image) = 0;
    // Ends the document, releasing it to the printer. Throws host::Error when the printer or
    // its queue did not take it.
    virtual void endDoc() = 0;
};

// The desktop's speech service, which reads the program aloud when the learner asks.
class Voice {
public:
    virtual ~Voice() = default;
    // Why nothing can be said (no speech service, or no voice in it); empty when speech works.
    virtual QString problem() = 0;
    // Says text at once, cutting off whatever was being said; `done` runs once it has been
    // said to its end, never when it is cut off or stopped.
    virtual void say(const QString& text, std::function<void()> done) = 0;
    virtual void stop() = 0; // silent at once
    // From -1 (slowest) through 0 (the desktop's own) to 1 (fastest), from the next text on.
    virtual void setRate(double rate) = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // A modal message box over the window `over` (nullptr: none); style is the sum of a
    // button set and an icon (mb::). Returns the answer (mb::Yes, mb::No, mb::Ok ...).
    virtual int messageBox(const QString& prompt, int style, const QString& title, QWidget* over) = 0;
    // The modal print dialog over the window `over`. Returns the chosen printer, or
    // nullptr on Cancel. The printer, orientation and copies chosen are offered again for
    // the rest of the run.
    virtual std::unique_ptr<Printer> printDialog(const PrintSettings& settings, QWidget* over) = 0;
    // Starts a command line. Throws host::Error when nothing could be started.
    virtual void shell(const QString& command, int windowStyle) = 0;
    // The display's pixels per logical inch; 0 when the query fails.
    virtual int logicalDpi() = 0;
    // Leaves the event loop; the process then exits 0.
    virtual void end() = 0;
    // The speech service, reached at the first call (starting it may take a moment).
    virtual Voice& voice() = 0;
    // Whether a screen reader speaks for the learner now.
    virtual bool screenReaderRunning() = 0;
};

// The real desktop, over Qt. Its message box and print dialog are drawn in the program's
// own window, over the window that asked.
std::unique_ptr<Desktop> makeQtDesktop();
// The desktop's speech service through Qt's text to speech.
std::unique_ptr<Voice> makeQtVoice();
// Whether the desktop's screen reader switch is on, or Orca runs for this user.
bool qtScreenReaderRunning();
// The real printing path onto a Qt printer, as the print dialog hands it over.
std::unique_ptr<Printer> makeQtPrinter(std::unique_ptr<QPrinter> printer);

} // namespace host
