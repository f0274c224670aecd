/*
 * Builds the whole program on one Host. The constructor registers the shared module, gives
 * pictures their spoken names and descriptions from the resource table, creates every window in a
 * fixed list, and installs the close handler and key help. The Program owns the windows; the
 * destructor removes the close handler before destroying them and unregisters the module last.
 * start() checks fonts and then shows Form1.
 */
#include "program.h"

#include "host/host.h"
#include "host/picture.h"
#include "pages/page.h"
#include "resources/layouts/layouts.h"
#include "resources/picture_texts.h"
#include "shell/backdrop.h"
#include "shell/chapter_title.h"
#include "shell/demo_menu.h"
#include "shell/font_check.h"
#include "shell/preview.h"
#include "shell/splash.h"
#include "shell/welcome.h"
#include "simulations/ball_encoder.h"
#include "simulations/mouse_motherboard.h"
#include "simulations/mouse_movement.h"

// fontFamilies holds shell::installedFontFamilies as something to call, so the families are listed
// in start(), not at construction.
Program::Program(host::Host& host) : fontFamilies(shell::installedFontFamilies), m_host(host)
{
    // Registered before the windows below are created, and cleared only after they are destroyed.
    shell::setModule(&module);
    host::Picture::setWords([](const QString& asset) {
        const resources::PictureText* text = resources::pictureText(asset.toStdString());
        // An asset with no entry gets empty PictureWords rather than a null.
        return text ? host::PictureWords{QString::fromUtf8(text->name), QString::fromUtf8(text->description),
                                         text->decorative}
                    : host::PictureWords{};
    });
    // The list only fixes creation order and ownership; windows are found by name through the
    // host, as start() does with Form1.
    m_windows.push_back(std::make_unique<shell::FrmBack>(host));
    m_windows.push_back(std::make_unique<shell::Form1>(host));
    m_windows.push_back(std::make_unique<shell::Form2>(host));
    m_windows.push_back(std::make_unique<shell::Form3>(host));
    // Form4 and Form5 share one Preview class, told apart only by their stored layout.
    m_windows.push_back(std::make_unique<shell::Preview>(host, resources::layouts::Form4));
    m_windows.push_back(std::make_unique<shell::Preview>(host, resources::layouts::Form5));
    m_windows.push_back(std::make_unique<shell::frmk0>(host));
    // The plain pages are the frame with their text and pictures, and nothing of their own.
    m_windows.push_back(std::make_unique<pages::Page>(host, resources::layouts::Frm1, 1));
    m_windows.push_back(std::make_unique<pages::Page>(host, resources::layouts::Frm2, 2));
    m_windows.push_back(std::make_unique<pages::Page>(host, resources::layouts::Frm3, 3));
    m_windows.push_back(std::make_unique<simulations::Frm4>(host));
    m_windows.push_back(std::make_unique<pages::Page>(host, resources::layouts::Frm5, 5));
    m_windows.push_back(std::make_unique<simulations::Frm6>(host));
    m_windows.push_back(std::make_unique<pages::Page>(host, resources::layouts::Frm7, 7));
    m_windows.push_back(std::make_unique<simulations::Frm8>(host));
    // Alt+F4 or a task switcher's close asks the same question as the pages' exit.
    host.setCloseHandler([&host] { pages::ConfirmExit(host); });
    host.setKeysHelp({
        {QStringLiteral("Tab, Shift+Tab"), QStringLiteral("Go through a window: its heading, text, pictures, desk and buttons")},
        {QStringLiteral("Return, Space"), QStringLiteral("Press the button that has the keyboard; on page 4, turn the ball")},
        {QStringLiteral("Alt+Right, Alt+Left"), QStringLiteral("Next and previous page (also Alt+Page Down, Alt+Page Up)")},
        {QStringLiteral("Ctrl+P"), QStringLiteral("Print the page")},
        {QStringLiteral("Escape"), QStringLiteral("On a page, ask whether to end; close a preview; go on from the splash")},
        {QStringLiteral("Alt+F4"), QStringLiteral("Ask whether to end, in any window")},
        {QStringLiteral("Arrow keys"), QStringLiteral("On the desks of pages 6 and 8, move the mouse 8 pixels (with Shift, 1)")},
        {QStringLiteral("Ctrl+Plus, Ctrl+Minus"), QStringLiteral("Larger, smaller (also Ctrl with the mouse wheel)")},
        {QStringLiteral("Ctrl+0"), QStringLiteral("Back to the size the program started at")},
        {QStringLiteral("F11"), QStringLiteral("Full screen, or a window on the desktop")},
        {QStringLiteral("F9"), QStringLiteral("Read aloud on or off: each window, its text, the pictures and what changes")},
        {QStringLiteral("Ctrl"), QStringLiteral("Stop reading aloud")},
        {QStringLiteral("Ctrl+Up, Ctrl+Down"), QStringLiteral("Read aloud faster, slower")},
        {QStringLiteral("F1"), QStringLiteral("This list of keys")},
    });
}

Program::~Program()
{
    // Cleared first so that a close request during teardown cannot reach windows being destroyed.
    m_host.setCloseHandler(nullptr);
    m_windows.clear();
    // Unregistered last, so the module stays set while the windows are destroyed.
    shell::setModule(nullptr);
}

void Program::start()
{
    // Before the splash, whose timer would otherwise run on under the modal box and
    // move the start-up along behind it.
    shell::checkFonts(m_host, fontFamilies());
    m_host.form("Form1").Show();
}
