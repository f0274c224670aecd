/*
 * Gives every chapter page its frame. The constructor makes Refs only for the navigation buttons
 * its layout holds, then wires clicks, hover pictures and shortcuts to the click handlers.
 * Form_Load marks the page current, applies small fonts and builds the body from resource
 * fragments before afterText. Navigation shows the neighbouring page by window name, then unloads
 * this one. Printing fills the dialog, prints the form and resets the pointer on success, on
 * cancel or on a host error.
 */
#include "pages/page.h"

#include "host/error.h"
#include "host/pointers.h"
#include "resources/texts.h"
#include "shell/module1.h"
#include "shell/small_fonts.h"

#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <string>

namespace pages {

namespace {

// Page 3 gives "Frm3", the window name that go() looks up.
QString pageName(int page) { return QStringLiteral("Frm%1").arg(page); }

} // namespace

void ConfirmExit(host::WindowHost& host)
{
    shell::Module1& m = shell::module();
    m.Msg = QStringLiteral("Exit Mouse program?");
    m.Style = 36;
    m.Title = QStringLiteral("Vantrel");
    // Only a Response of 6 ends the program; any other answer leaves everything as it was.
    m.Response = host.messageBox(*m.Msg, *m.Style, *m.Title);
    if (m.Response == 6)
        host.End();
}

namespace {

// True when any control, at any index, bears that name; the constructor uses it so the optional
// Refs exist only for buttons that are present.
bool holds(const host::StoredWindow& layout, std::string_view control)
{
    return std::any_of(layout.controls.begin(), layout.controls.end(),
                       [control](const host::StoredControl& c) { return control == c.name; });
}

} // namespace

Page::Page(host::WindowHost& host, const host::StoredWindow& layout, int number) : Form(host, layout), m_number(number)
{
    if (holds(layout, "ImgFor"))
        m_forward.emplace(*this, "ImgFor");
    if (holds(layout, "ImgBack"))
        m_back.emplace(*this, "ImgBack");
    // Each button is lit under the pointer, and normal again only over the bare background.
    if (hasForward()) {
        onClick("ImgFor", [this] { ImgFor_Click(); });
        highlight("ImgFor", *m_forward, 1);
    }
    if (hasBack()) {
        onClick("ImgBack", [this] { ImgBack_Click(); });
        highlight("ImgBack", *m_back, 3);
    }
    onClick("ImgExit", [this] { ImgExit_Click(); });
    highlight("ImgExit", m_exit, 2);
    onClick("ImgPrint", [this] { ImgPrint_Click(); });
    highlight("ImgPrint", m_print, 5);
    bind(host::Event::MouseMove, host::kWindow, [this](int, const host::MouseArgs&) { Form_MouseMove(); });

    // Each button's keys run its handler from anywhere on the page; its tooltip says them.
    if (hasForward()) {
        addShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { ImgFor_Click(); }, "ImgFor");
        addShortcut(QKeySequence(Qt::ALT | Qt::Key_PageDown), [this] { ImgFor_Click(); }, "ImgFor");
    }
    if (hasBack()) {
        addShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { ImgBack_Click(); }, "ImgBack");
        addShortcut(QKeySequence(Qt::ALT | Qt::Key_PageUp), [this] { ImgBack_Click(); }, "ImgBack");
    }
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { ImgPrint_Click(); }, "ImgPrint");
    addShortcut(QKeySequence(Qt::Key_Escape), [this] { ImgExit_Click(); }, "ImgExit");
}

void Page::highlight(const char* name, const ImageRef& button, int listEntry)
{
    // The lambda holds a reference to the Ref, not a copy, so the Ref must live as long as the
    // binding; each caller passes a member of this Page.
    bind(host::Event::MouseMove, name, [&button, listEntry](int, const host::MouseArgs&) {
        button->setPicture(shell::ListImage(listEntry));
    });
}

void Page::Form_MouseMove()
{
    // Resets each button from its lit picture; the optional ones only when the layout has them,
    // since dereferencing an empty optional is undefined.
    m_print->setPicture(shell::ListImage(10));
    if (hasBack())
        (*m_back)->setPicture(shell::ListImage(8));
    m_exit->setPicture(shell::ListImage(7));
    if (hasForward())
        (*m_forward)->setPicture(shell::ListImage(6));
}

void Page::Form_Load()
{
    shell::module().CurrentForm = this;
    shell::applySmallFonts(*this);
    buildText();
    afterText();
}

void Page::buildText()
{
    const auto fragments = resources::bodyFragments(m_number);
    // front() needs at least one fragment; with three fragments this sets the first and appends
    // the second and third.
    setText(fragments.front());
    for (size_t i = 1; i < fragments.size(); ++i)
        appendText(fragments[i]);
}

QString Page::summary() const
{
    for (const auto& c : controls())
        if (c->kind() == host::Kind::RichTextBox) {
            // Some fragments are joined without a space after their full stop.
            static const QRegularExpression end(QStringLiteral("\\.(?=\\s|[A-Z])"));
            // simplified() folds line breaks and runs of spaces into single spaces before the
            // search.
            const QString text = static_cast<const host::TextBox&>(*c).text().simplified();
            const QRegularExpressionMatch found = end.match(text);
            // For "A ball.It turns." the match is the first full stop, and left(start + 1) keeps
            // "A ball." with its stop; with no match the whole text is returned.
            return found.hasMatch() ? text.left(found.capturedStart() + 1) : text;
        }
    return {};
}

void Page::setText(std::string_view fragment)
{
    m_text->setText(QString::fromUtf8(fragment.data(), qsizetype(fragment.size())));
}

void Page::appendText(std::string_view fragment)
{
    m_text->setText(m_text->text() + QString::fromUtf8(fragment.data(), qsizetype(fragment.size())));
}

void Page::go(int page)
{
    // The target's load has run, and names it the current window, before this page goes.
    window(pageName(page).toStdString()).Show();
    // Show first, then Unload, so the next page is up before this one goes.
    Unload();
}

void Page::ImgFor_Click() { go(m_number + 1); }

void Page::ImgBack_Click() { go(m_number - 1); }

void Page::ImgPrint_Click()
{
    try {
        host::PrintDialog& dialog = *m_dialog;
        const int firstPage = 1, lastPage = 1;
        host::PrintSettings& settings = dialog.settings();
        // cancelError asks for a cancel to arrive as CancelError, which the first catch takes
        // without a message.
        settings.cancelError = true;
        settings.copies = 1;
        settings.fromPage = firstPage;
        settings.toPage = lastPage;
        settings.flags = host::kNoPageNumbers;
        // The job, the document and a file printed to are named after the page.
        settings.documentName = QStringLiteral("Vantrel \u2013 %1").arg(QString::fromUtf8(layout().title));
        std::unique_ptr<host::Printer> printer = dialog.showPrinter();
        // The page as displayed now, with the print button still lit.
        PrintForm(*printer);
        // If showPrinter or PrintForm throws, endDoc is skipped and the catches reset the pointer
        // instead.
        printer->endDoc();
        host::setScreenMousePointer(0);
    } catch (const host::CancelError&) {
        host::setScreenMousePointer(0);
    } catch (const host::Error& e) {
        host::setScreenMousePointer(0);
        // Failing silently would leave the reader waiting for a page that never comes.
        MsgBox(QStringLiteral("The page could not be printed.\n%1").arg(QString::fromUtf8(e.what())),
               host::mb::OkOnly | host::mb::Exclamation, QStringLiteral("Vantrel"));
    }
}

} // namespace pages
