#include "host/desktop.h"

#include "host/error.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cups/cups.h>
#include <dlfcn.h>
#include <optional>

namespace host {

namespace {

struct PrintSystemAnswer {
    ipp_status_t status;
    QString text;
};

// The print system's last answer on this thread, from the library of it that Qt's print
// plugin loaded; none where no such library is loaded. Linking the library would load it
// and the dozen it needs (encryption, Kerberos, Avahi) at every start, for a print or none.
std::optional<PrintSystemAnswer> lastPrintSystemAnswer()
{
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return std::nullopt;
    std::optional<PrintSystemAnswer> answer;
    const auto status = reinterpret_cast<ipp_status_t (*)()>(dlsym(cups, "cupsLastError"));
    const auto text = reinterpret_cast<const char* (*)()>(dlsym(cups, "cupsLastErrorString"));
    if (status && text)
        answer = PrintSystemAnswer{status(), QString::fromUtf8(text())};
    dlclose(cups);
    return answer;
}

class QtPrinter final : public Printer {
public:
    explicit QtPrinter(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

    QSizeF printableInches() const override { return m_printer->pageLayout().paintRect(QPageLayout::Inch).size(); }
    int dotsPerInch() const override { return m_printer->resolution(); }

    void printImage(const QImage& image) override
    {
        if (!m_painter.isActive() && !m_painter.begin(m_printer.get()))
            throw Error("The printer could not be opened.");
        // Qt's PDF output, also what a print system's queue is sent, stores an image as JPEG
        // unless asked not to: colours would shift and text blur at its edges.
        m_painter.setRenderHint(QPainter::LosslessImageRendering);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The painter's units are the printer's dots, from the printable area's corner.
        const QSizeF area(m_printer->width(), m_printer->height());
        const QSizeF size = QSizeF(image.size()).scaled(area, Qt::KeepAspectRatio);
        const QPointF corner((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
        m_painter.drawImage(QRectF(corner, size), image);
    }

    void endDoc() override
    {
        if (m_painter.isActive() && !m_painter.end())
            throw Error("The print job failed.");
        if (m_printer->printerState() == QPrinter::Error)
            throw Error("The print job failed.");
        // Qt hands a printer's document to the print system as the painter ends and does not
        // look at the answer: a queue that refuses jobs, or a print system that has gone,
        // leaves its error with the print system's library on this thread.
        const std::optional<PrintSystemAnswer> last =
            m_printer->outputFormat() == QPrinter::NativeFormat ? lastPrintSystemAnswer() : std::nullopt;
        if (last && last->status > IPP_STATUS_OK_EVENTS_COMPLETE) {
            QString answer = last->text;
            if (!answer.endsWith(QLatin1Char('.')))
                answer += QLatin1Char('.');
            // Without an answer from the print system its library gives the connection's error.
            const ipp_status_t status = last->status;
            const QString said = status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL
                                     ? QStringLiteral("The print system could not be reached to print on %1: %2")
                                     : QStringLiteral("The printer %1 did not take the page: %2");
            throw Error(said.arg(m_printer->printerName(), answer).toStdString());
        }
    }

private:
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
};

// A dialog is drawn in the program's own window, centred on the window that asked, under a
// title bar in the program's look, rather than as a top-level window of its own: on Wayland
// the program cannot place a top-level window (weston puts a dialog at the top of the
// screen), and on X11 a window manager hands the keyboard back when the dialog closes as it
// likes (KWin at times without the program's window becoming active again). The sheet
// beneath the dialog covers the rest of the program's window and takes the pointer and the
// desktop's close request, and the keyboard's focus stays in the dialog: it is modal as a
// top-level dialog is. Should the window that asked go, the dialog is cancelled.
class InWindowDialog : public QWidget {
public:
    InWindowDialog(QDialog* dialog, QWidget* over)
        : QWidget(over->window()), m_dialog(dialog), m_over(over)
    {
        QWidget* top = over->window();
        setGeometry(top->rect());
        dialog->setParent(top, Qt::Widget);
        // The desktop's look, not the program's window's black: a child takes whatever of its
        // parent's palette it does not set itself, so it sets every colour.
        QPalette desktops = QGuiApplication::palette();
        desktops.setResolveMask(~QPalette::ResolveMask(0));
        dialog->setPalette(desktops);
        dialog->setFont(QApplication::font());
        dialog->setAutoFillBackground(true);
        dialog->installEventFilter(this);
        qApp->installEventFilter(this);
        QObject::connect(over, &QObject::destroyed, dialog, &QDialog::reject);
        show();
        raise();
    }
    ~InWindowDialog() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_dialog && (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest ||
                                    event->type() == QEvent::Resize || event->type() == QEvent::WindowTitleChange)) {
            // Not a window any more, so its title is its name only if given as one.
            m_dialog->setAccessibleName(m_dialog->windowTitle());
            place();
            // Nor does showing it give it the keyboard, as a window's activation would.
            if (event->type() == QEvent::Show)
                focusDefault();
        } else if (event->type() == QEvent::Close && watched == window() && m_dialog) {
            // Alt+F4 and the like close the dialog, as they would a top-level one.
            event->ignore();
            m_dialog->reject();
            return true;
        } else if (event->type() == QEvent::FocusIn && m_dialog && m_dialog->isVisible()) {
            // The focus leaving the dialog comes round to its other end, as Tab does in a window.
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget != m_dialog && !m_dialog->isAncestorOf(widget) && widget->window() == window())
                focusEnd(static_cast<QFocusEvent*>(event)->reason() != Qt::BacktabFocusReason);
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        if (!m_dialog)
            return;
        QPainter painter(this);
        const QRect body = m_dialog->geometry();
        const QRect bar(body.left(), body.top() - titleHeight(), body.width(), titleHeight());
        painter.fillRect(bar.united(body).adjusted(-kRim, 0, kRim, kRim), QColor(0x62, 0x42, 0x9D));
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(bar.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, m_dialog->windowTitle());
    }

    // The pointer's presses and moves over the rest of the program's window go nowhere.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    static constexpr int kRim = 2;
    int titleHeight() const { return fontMetrics().height() + 10; }

    void place()
    {
        if (!m_dialog || !m_over)
            return;
        m_dialog->resize(m_dialog->sizeHint().expandedTo(m_dialog->minimumSizeHint()));
        const QSize whole(m_dialog->width() + 2 * kRim, m_dialog->height() + titleHeight() + kRim);
        const QPoint centre = m_over->mapTo(window(), m_over->rect().center());
        QRect at(centre - QPoint(whole.width() / 2, whole.height() / 2), whole);
        // Whole on the program's window, should the window that asked lie near its edge.
        at.moveLeft(std::clamp(at.left(), 0, std::max(0, width() - at.width())));
        at.moveTop(std::clamp(at.top(), 0, std::max(0, height() - at.height())));
        m_dialog->move(at.left() + kRim, at.top() + titleHeight());
        raise();
        m_dialog->raise();
        update();
    }

    void focusDefault()
    {
        for (QPushButton* button : m_dialog->findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisibleTo(m_dialog) && button->isEnabled()) {
                button->setFocus(Qt::ActiveWindowFocusReason);
                return;
            }
        focusEnd(true);
    }

    void focusEnd(bool first)
    {
        QList<QWidget*> inside;
        for (QWidget* w = m_dialog->nextInFocusChain(); w && w != m_dialog; w = w->nextInFocusChain())
            if (m_dialog->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(m_dialog) && w->isEnabled())
                inside.append(w);
        if (!inside.isEmpty())
            (first ? inside.first() : inside.last())->setFocus(first ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }

    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_over;
};

// Runs a dialog modal, over the window that asked and centred on it.
int runOver(QDialog* dialog, QWidget* over)
{
    // The sheet belongs to the program's window too, which may go first as the program ends.
    QPointer<InWindowDialog> sheet;
    if (over)
        sheet = new InWindowDialog(dialog, over);
    const int result = dialog->exec();
    delete sheet.data();
    return result;
}

class QtDesktop final : public Desktop {
public:
    // The dialogs are made for the window they belong to and drawn over it (runOver).
    int messageBox(const QString& prompt, int style, const QString& title, QWidget* over) override
    {
        const QPointer<QMessageBox> box = new QMessageBox(over);
        box->setWindowTitle(title);
        box->setText(prompt);
        switch (style & 0x70) {
        case mb::Critical: box->setIcon(QMessageBox::Critical); break;
        case mb::Question: box->setIcon(QMessageBox::Question); break;
        case mb::Exclamation: box->setIcon(QMessageBox::Warning); break;
        case mb::Information: box->setIcon(QMessageBox::Information); break;
        default: break;
        }
        if ((style & 7) == mb::YesNo) {
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box->setDefaultButton(QMessageBox::Yes);
            box->setEscapeButton(QMessageBox::No);
        } else {
            box->setStandardButtons(QMessageBox::Ok);
        }
        const int answer = runOver(box, over);
        delete box.data();
        switch (answer) {
        case QMessageBox::Yes: return mb::Yes;
        case QMessageBox::No: return mb::No;
        case QMessageBox::Ok: return mb::Ok;
        default: return (style & 7) == mb::YesNo ? mb::No : mb::Ok;
        }
    }

    std::unique_ptr<Printer> printDialog(const PrintSettings& settings, QWidget* over) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(settings.documentName);
        printer->setCreator(QCoreApplication::applicationName());
        // What "Print to File" proposes; the dialog still starts on a printer. Set before
        // the printer's name, which it would otherwise replace.
        printer->setOutputFileName(proposedFile(settings.documentName));
        if (m_chosen && !m_chosen->toFile)
            printer->setPrinterName(m_chosen->printer);
        if (m_chosen)
            printer->setPageOrientation(m_chosen->orientation);
        printer->setCopyCount(m_chosen ? m_chosen->copies : settings.copies);
        const QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), over);
        dialog->setMinMax(1, 1);
        if (settings.fromPage > 0)
            dialog->setFromTo(settings.fromPage, settings.toPage);
        // Last: setting a range turns the page-range choice back on.
        if (settings.flags & kNoPageNumbers)
            dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
        // The dialog offers a file as the last entry of the list its form calls "printers",
        // added as it is shown; it has no other way to start there.
        if (m_chosen && m_chosen->toFile)
            QTimer::singleShot(0, dialog, [dialog] {
                if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
                    printers->setCurrentIndex(printers->count() - 1);
            });
        const int result = runOver(dialog, over);
        delete dialog.data();
        if (result != QDialog::Accepted)
            return nullptr;
        const bool toFile = printer->outputFormat() == QPrinter::PdfFormat;
        m_chosen = Chosen{printer->printerName(), printer->pageLayout().orientation(), printer->copyCount(), toFile,
                          toFile ? QFileInfo(printer->outputFileName()).absolutePath() : m_chosen ? m_chosen->folder : QString()};
        return makeQtPrinter(std::move(printer));
    }

    void shell(const QString& command, int) override
    {
        // The program forms one command line, "explorer" and a web address. Linux has no
        // such program, so the address goes to the desktop's opener and nothing is looked
        // up on PATH: whatever an "explorer" there (or in the working directory) is, it
        // never runs. Any other command is refused rather than guessed at.
        const QStringList words = QProcess::splitCommand(command);
        if (words.isEmpty())
            throw Error("There is nothing to start.");
        if (words.size() != 2 || words.first() != QLatin1String("explorer"))
            throw Error("The command " + command.toStdString() + " cannot be started on this desktop.");
        const QUrl url(words.last(), QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            throw Error("The address " + words.last().toStdString() + " is not a web address.");
        if (!QDesktopServices::openUrl(url))
            throw Error("The address " + words.last().toStdString() + " could not be opened.");
    }

    int logicalDpi() override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? int(std::lround(screen->logicalDotsPerInchX())) : 0;
    }

    void end() override { QCoreApplication::exit(0); }

    Voice& voice() override
    {
        if (!m_voice)
            m_voice = makeQtVoice();
        return *m_voice;
    }
    bool screenReaderRunning() override { return qtScreenReaderRunning(); }

private:
    // The file a document goes to when printed to one: named after it, in the folder a file
    // was last printed to, else the user's documents folder, else the home folder.
    QString proposedFile(QString name) const
    {
        QString folder = m_chosen ? m_chosen->folder : QString();
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QDir::homePath();
        if (name.isEmpty())
            name = QCoreApplication::applicationName();
        return QDir(folder).filePath(name.replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".pdf"));
    }

    // What the user chose in the print dialog, offered again for the rest of the run.
    struct Chosen {
        QString printer;
        QPageLayout::Orientation orientation;
        int copies;
        bool toFile;
        QString folder; // where a file was last printed to
    };
    std::optional<Chosen> m_chosen;
    std::unique_ptr<Voice> m_voice; // reached when reading aloud is first switched on
};

} // namespace

std::unique_ptr<Desktop> makeQtDesktop() { return std::make_unique<QtDesktop>(); }

std::unique_ptr<Printer> makeQtPrinter(std::unique_ptr<QPrinter> printer)
{
    return std::make_unique<QtPrinter>(std::move(printer));
}

} // namespace host
