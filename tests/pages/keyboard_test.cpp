// The keyboard runs the same handlers as the clicks: each window has its shortcuts, the
// Tab key goes round a window's controls in a logical order, Return and Space press the
// one with the focus, and the arrow keys move the mouse on the desks.
#include "host/stage.h"
#include "host/testing.h"
#include "support/fixture.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <array>

namespace {

class KeyboardTest : public ProgramTest {
protected:
    // A window's key, as the keyboard sends it: to the control that has the focus.
    void press(const std::string& window, QKeySequence keys)
    {
        QWidget* w = form(window).widget();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        activate();
        const QKeyCombination key = keys[0];
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && (focus == w || w->isAncestorOf(focus))) << window << " does not have the keyboard";
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
    }

    // A key as the keyboard sends it: to whatever has the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the keyboard";
        QTest::keyClick(focus, k, modifiers);
    }

    // The control that has the keyboard, as "Name(index)", or the window's own name.
    std::string focused(const std::string& window)
    {
        QWidget* focus = QApplication::focusWidget();
        for (const auto& c : form(window).controls())
            if (focus && c->focusWidget() == focus)
                return c->id().toStdString();
        return focus == form(window).widget() ? window : "elsewhere";
    }

    void activate()
    {
        QApplication::setActiveWindow(&host->stage());
        host->stage().focusFront();
    }
};

struct Shortcut {
    const char* keys;
    int page;
    int expectedPage; // shown afterwards; 0: none changed
    size_t dialogs;   // print dialogs opened
    size_t questions; // message boxes asked
};

TEST_F(KeyboardTest, EachShortcutRunsItsHandlerAndNothingElse)
{
    const std::array<Shortcut, 9> cases{{
        {"Alt+Right", 3, 4, 0, 0},
        {"Alt+PgDown", 3, 4, 0, 0},
        {"Alt+Left", 3, 2, 0, 0},
        {"Alt+PgUp", 3, 2, 0, 0},
        {"Ctrl+P", 3, 3, 1, 0},
        {"Esc", 3, 3, 0, 1},
        {"Alt+Left", 1, 1, 0, 0},  // no back button on the first page
        {"Alt+Right", 8, 8, 0, 0}, // nor a forward button on the last
        {"Alt+Right", 7, 8, 0, 0},
    }};
    for (const Shortcut& c : cases) {
        makeProgram(120);
        openPage(c.page);
        press("Frm" + std::to_string(c.page), QKeySequence(QString::fromLatin1(c.keys)));
        EXPECT_EQ(module().CurrentForm->name(), "Frm" + std::to_string(c.expectedPage)) << c.keys << " on " << c.page;
        EXPECT_TRUE(module().CurrentForm->isVisible()) << c.keys;
        EXPECT_EQ(desktop.printDialogs.size(), c.dialogs) << c.keys;
        EXPECT_EQ(desktop.messages.size(), c.questions) << c.keys;
        if (c.questions) {
            EXPECT_EQ(desktop.messages[0].prompt, "Exit Mouse program?");
        }
    }
}

// A window's keys work wherever its focus is, before the control's own keys: Escape, Ctrl+P
// and Alt+arrows on the desk (whose arrows move the mouse) and in the text (whose arrows
// move the caret).
TEST_F(KeyboardTest, AWindowsKeysWorkWhicheverOfItsControlsHasTheFocus)
{
    struct Case {
        const char* control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;         // shown afterwards
        size_t questions; // exit questions asked
        size_t dialogs;   // print dialogs opened
    };
    for (const Case& c : std::array<Case, 6>{{{"Picture1", Qt::Key_Escape, Qt::NoModifier, 6, 1, 0},
                                              {"Picture1", Qt::Key_P, Qt::ControlModifier, 6, 0, 1},
                                              {"Picture1", Qt::Key_Right, Qt::AltModifier, 7, 0, 0},
                                              {"Rtb1", Qt::Key_Escape, Qt::NoModifier, 6, 1, 0},
                                              {"Rtb1", Qt::Key_Left, Qt::AltModifier, 5, 0, 0},
                                              {"Rtb1", Qt::Key_P, Qt::ControlModifier, 6, 0, 1}}}) {
        makeProgram(120);
        openPage(6);
        activate();
        host::Form& page = form("Frm6");
        page.control(c.control).focusWidget()->setFocus();
        const float left = page.pictureBox("Picmouse").left();
        key(c.key, c.modifiers);
        EXPECT_EQ(module().CurrentForm->name(), "Frm" + std::to_string(c.page)) << c.control << " " << c.key;
        EXPECT_EQ(desktop.messages.size(), c.questions) << c.control << " " << c.key;
        EXPECT_EQ(desktop.printDialogs.size(), c.dialogs) << c.control << " " << c.key;
        if (c.page == 6) {
            EXPECT_EQ(page.pictureBox("Picmouse").left(), left) << "the mouse stays, " << c.key;
        }
    }
}

// With a screen reader listening, Qt holds each key until the reader has seen it, then
// posts it to the widget that had the focus when it was pressed: past a modal dialog, and
// to a window that may have gone meanwhile.
TEST_F(KeyboardTest, KeysPostedLateNeitherPassADialogNorGetLost)
{
    openPage(3);
    activate();
    QPointer<QWidget> onPage3 = QApplication::focusWidget();
    ASSERT_TRUE(onPage3 && form("Frm3").widget()->isAncestorOf(onPage3));
    {
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(onPage3, &escape);
        EXPECT_TRUE(desktop.messages.empty()) << "an exit question behind the dialog";
    }
    activate();
    // Alt+Right twice, typed ahead: the second comes to page 3's widget once page 4 is in front.
    key(Qt::Key_Right, Qt::AltModifier);
    ASSERT_TRUE(form("Frm4").isVisible());
    ASSERT_TRUE(onPage3) << "page 3's widgets are deleted only from the event loop";
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
    QApplication::sendEvent(onPage3, &again);
    EXPECT_TRUE(form("Frm5").isVisible());
    EXPECT_FALSE(form("Frm4").isLoaded());
}

TEST_F(KeyboardTest, TheTitleWindowStartsTheChapterWithReturnOrAltRight)
{
    for (const char* keys : {"Return", "Alt+Right"}) {
        makeProgram(120);
        start();
        form("frmk0").Show();
        press("frmk0", QKeySequence(QString::fromLatin1(keys)));
        EXPECT_TRUE(form("Frm1").isVisible()) << keys;
        EXPECT_FALSE(form("frmk0").isLoaded()) << keys;
    }
}

TEST_F(KeyboardTest, TabGoesRoundEachWindowsControlsInTheirOrderAndStaysInTheWindow)
{
    struct Round {
        int page; // 0: the menu
        std::vector<std::string> order;
    };
    // A page reads as a reader reads it: heading, text, its pictures and desks, the counter,
    // the buttons left to right.
    const std::array<Round, 5> rounds{{
        {0, {"Command1(0)", "Command1(1)", "Command1(2)", "Command1(3)", "Label2"}},
        {2, {"Lblheader", "Rtb1", "Image2", "Lblpn(0)", "ImgBack", "ImgExit", "ImgPrint", "ImgFor"}},
        {4, {"Lblheader", "Rtb1", "Image1", "Imgballmain(3)", "ImgDisk", "Lblpn(0)", "ImgBack", "ImgExit",
             "ImgPrint", "ImgFor"}},
        {8, {"Lblheader", "Picture1", "Rtb1", "Imgmb", "Lblpn(0)", "ImgBack", "ImgExit", "ImgPrint"}},
        {-1, {"Label1", "Image4", "Label2", "Image7", "Image5", "Image2(0)"}}, // the title
    }};
    for (const Round& r : rounds) {
        makeProgram(120);
        std::string window = r.page < 0 ? "frmk0" : "Form3";
        if (r.page == 0) {
            start();
            click("Form1", host::kWindow);
            click("Form2", "Command1");
        } else if (r.page < 0) {
            start();
            form("frmk0").Show();
        } else {
            openPage(r.page);
            window = "Frm" + std::to_string(r.page);
        }
        activate();
        // The window opens with the focus on the control its layout names, else its first.
        EXPECT_EQ(focused(window), r.page < 0 ? "Image2(0)" : r.order.front()) << window;
        for (size_t i = 0; i < r.order.size() && focused(window) != r.order.front(); ++i)
            key(Qt::Key_Tab);
        std::vector<std::string> seen{focused(window)};
        for (size_t i = 0; i < r.order.size(); ++i) {
            key(Qt::Key_Tab);
            seen.push_back(focused(window));
        }
        std::vector<std::string> expected = r.order;
        expected.push_back(r.order.front()); // round again, never into a window behind
        EXPECT_EQ(seen, expected) << window;
    }
}

TEST_F(KeyboardTest, ReturnAndSpaceOnTheFocusedControlAreItsClick)
{
    openPage(4);
    activate();
    form("Frm4").image("Imgballmain", 3).focusWidget()->setFocus();
    std::vector<QString> frames;
    host::testing::setYieldHook(*host, [&](std::uint64_t) {
        const QString now = pictureOf(form("Frm4"), "Imgballmain", 3);
        if (frames.empty() || frames.back() != now)
            frames.push_back(now);
    });
    key(Qt::Key_Space);
    EXPECT_EQ(frames.size(), 60u); // the whole animation, as a click plays it
    frames.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(frames.size(), 60u);
    host::testing::setYieldHook(*host, nullptr);
    // On a page button it is the button's click.
    form("Frm4").image("ImgFor").focusWidget()->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(form("Frm5").isVisible());
    EXPECT_FALSE(form("Frm4").isLoaded());
    // The new page has the keyboard at once.
    EXPECT_NE(focused("Frm5"), "elsewhere");
}

// A key held down clicks once, when it comes up, as a push button does: its repeats start
// no second animation inside the first, and turn no second page.
TEST_F(KeyboardTest, AKeyHeldDownClicksOnceWhenItComesUp)
{
    auto hold = [](Qt::Key key, int repeats) {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &down);
        for (int i = 0; i < repeats; ++i) {
            QKeyEvent again(QEvent::KeyPress, key, Qt::NoModifier, text, true);
            QApplication::sendEvent(QApplication::focusWidget(), &again);
        }
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &up);
    };
    for (const Qt::Key k : {Qt::Key_Space, Qt::Key_Return}) {
        makeProgram(120);
        openPage(4);
        activate();
        form("Frm4").image("Imgballmain", 3).focusWidget()->setFocus();
        int frames = 0, deepest = 0;
        QString shown;
        host::testing::setYieldHook(*host, [&](std::uint64_t) {
            deepest = std::max(deepest, host->nesting());
            if (const QString now = pictureOf(form("Frm4"), "Imgballmain", 3); now != shown) {
                shown = now;
                ++frames;
            }
        });
        hold(k, 5);
        host::testing::setYieldHook(*host, nullptr);
        EXPECT_EQ(frames, 60) << "one animation, key " << k;
        EXPECT_EQ(deepest, 1) << "none inside another, key " << k;
        // On a page button: one page on, and the release on the new page clicks nothing.
        form("Frm4").image("ImgFor").focusWidget()->setFocus();
        hold(k, 5);
        EXPECT_TRUE(form("Frm5").isVisible()) << k;
        EXPECT_FALSE(form("Frm6").isLoaded()) << k;
    }
    // The welcome window's start button, a push button, is held the same way.
    makeProgram(120);
    start();
    click("Form1", host::kWindow);
    activate();
    hold(Qt::Key_Space, 5);
    EXPECT_TRUE(form("Form3").isVisible());
    EXPECT_EQ(focused("Form3"), "Command1(0)") << "the menu's first button, not pressed";
    EXPECT_FALSE(form("Form5").isVisible());
}

TEST_F(KeyboardTest, TheArrowKeysMoveTheMouseOnTheDeskEightPixelsAPressOneWithShift)
{
    for (int page : {6, 8}) {
        makeProgram(120);
        openPage(page);
        activate();
        host::Form& f = form("Frm" + std::to_string(page));
        f.pictureBox("Picture1").widget()->setFocus();
        const float twips = f.twipsPerPixel();
        const float left = f.pictureBox("Picmouse").left(), top = f.pictureBox("Picmouse").top();
        struct Press {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            float dx, dy; // pixels from where the sprite began
        };
        const std::array<Press, 5> presses{{
            {Qt::Key_Right, Qt::NoModifier, 8, 0},
            {Qt::Key_Right, Qt::NoModifier, 16, 0},
            {Qt::Key_Up, Qt::NoModifier, 16, -8},
            {Qt::Key_Left, Qt::ShiftModifier, 15, -8},
            {Qt::Key_Up, Qt::ShiftModifier, 15, -9},
        }};
        for (const Press& p : presses) {
            key(p.key, p.modifiers);
            EXPECT_FLOAT_EQ(f.pictureBox("Picmouse").left(), left + p.dx * twips) << "page " << page;
            EXPECT_FLOAT_EQ(f.pictureBox("Picmouse").top(), top + p.dy * twips) << "page " << page;
            // The cable follows, as after a move of the pointer (its lower end is end 1 on
            // page 6, end 2 on page 8).
            host::Line& cable = f.line("Line1");
            EXPECT_FLOAT_EQ(page == 6 ? cable.x1() : cable.x2(), left + p.dx * twips + 360);
        }
        EXPECT_FALSE(module().DelayRunning);
    }
}

// The mouse moves as far as the desk's edge and no further, and the desk says where it
// stopped.
TEST_F(KeyboardTest, TheArrowKeysStopTheMouseAtTheDesksEdgeAndSaySo)
{
    struct Run {
        int page;
        Qt::Key key;
        const char* said;
    };
    for (const Run& r : std::array<Run, 4>{{{6, Qt::Key_Right, "The mouse is at the right edge of the desk."},
                                           {6, Qt::Key_Left, "The mouse is at the left edge of the desk."},
                                           {6, Qt::Key_Up, "The mouse is at the top edge of the desk."},
                                           {8, Qt::Key_Down, "The mouse is at the bottom edge of the desk."}}}) {
        makeProgram(120);
        openPage(r.page);
        activate();
        host::Form& f = form("Frm" + std::to_string(r.page));
        host::testing::setAnnouncementGap(f, 0);
        f.pictureBox("Picture1").widget()->setFocus();
        host::PictureBox& mouse = f.pictureBox("Picmouse");
        const QRect desk = f.pictureBox("Picture1").innerWidgetRect();
        for (int i = 0; i < 40; ++i)
            key(r.key);
        const QRectF at = mouse.pixelRect();
        switch (r.key) {
        case Qt::Key_Right: EXPECT_FLOAT_EQ(float(at.right()), float(desk.width())); break;
        case Qt::Key_Left: EXPECT_FLOAT_EQ(float(at.left()), 0); break;
        case Qt::Key_Up: EXPECT_FLOAT_EQ(float(at.top()), 0); break;
        default: EXPECT_FLOAT_EQ(float(at.bottom()), float(desk.height())); break;
        }
        EXPECT_EQ(f.lastAnnouncement(), r.said) << "page " << r.page;
    }
}

// On a small-font display page 8's mouse starts hanging over the desk's bottom edge: the keys
// take it up, never further down.
TEST_F(KeyboardTest, AMouseOverTheDesksEdgeComesBackButGoesNoFurther)
{
    makeProgram(96);
    openPage(8);
    activate();
    host::Form& f = form("Frm8");
    f.pictureBox("Picture1").widget()->setFocus();
    host::PictureBox& mouse = f.pictureBox("Picmouse");
    const float top = mouse.top();
    ASSERT_GT(mouse.pixelRect().bottom(), f.pictureBox("Picture1").innerWidgetRect().height());
    key(Qt::Key_Down);
    EXPECT_EQ(mouse.top(), top);
    key(Qt::Key_Up);
    EXPECT_FLOAT_EQ(mouse.top(), top - 8 * f.twipsPerPixel());
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_FLOAT_EQ(mouse.top(), top - 8 * f.twipsPerPixel()); // still over the edge
}

// The keypad is the screen reader's: Orca reads the screen with it and says where the
// focus is with its Enter. None of its keys does anything in the program.
TEST_F(KeyboardTest, TheKeypadsKeysDoNothingInTheProgram)
{
    start();
    form("frmk0").Show();
    activate();
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(form("frmk0").isVisible()) << "the title should stay";
    EXPECT_FALSE(form("Frm1").isLoaded());
    makeProgram(120);
    openPage(6);
    activate();
    host::Form& f = form("Frm6");
    f.pictureBox("Picture1").widget()->setFocus();
    const float left = f.pictureBox("Picmouse").left(), top = f.pictureBox("Picmouse").top();
    for (const Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Enter, Qt::Key_Plus})
        key(k, Qt::KeypadModifier);
    EXPECT_EQ(f.pictureBox("Picmouse").left(), left);
    EXPECT_EQ(f.pictureBox("Picmouse").top(), top);
    f.image("ImgFor").focusWidget()->setFocus();
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(form("Frm6").isVisible());
    EXPECT_FALSE(form("Frm7").isLoaded());
}

TEST_F(KeyboardTest, TheFrontEndWindowsAnswerTheKeysAsTheirClicks)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = {};
    };
    for (const Case c : {Case{Qt::Key_Return}, Case{Qt::Key_Space}, Case{Qt::Key_Escape}}) {
        makeProgram(120);
        start();
        activate();
        key(c.key, c.modifiers);
        EXPECT_TRUE(form("Form2").isVisible()) << "the splash, key " << c.key;
        EXPECT_FALSE(form("Form1").isLoaded());
    }
    for (const Case c : {Case{Qt::Key_Return}, Case{Qt::Key_Space}, Case{Qt::Key_Right, Qt::AltModifier}}) {
        makeProgram(120);
        start();
        click("Form1", host::kWindow);
        activate();
        key(c.key, c.modifiers);
        EXPECT_TRUE(form("Form3").isVisible()) << "the welcome window, key " << c.key;
    }
    for (const char* preview : {"Form4", "Form5"})
        for (const Qt::Key k : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
            makeProgram(120);
            start();
            click("Form1", host::kWindow);
            click("Form2", "Command1");
            activate();
            click("Form3", "Command1", preview == std::string("Form4") ? 1 : 0);
            key(k);
            EXPECT_FALSE(form(preview).isVisible()) << preview << ", key " << k;
            EXPECT_TRUE(form(preview).isLoaded()); // hidden, as a click hides it
            EXPECT_NE(focused("Form3"), "elsewhere") << "the menu has the keyboard again";
        }
}

TEST_F(KeyboardTest, EachButtonsTooltipSaysItsKey)
{
    openPage(3);
    host::Form& f = form("Frm3");
    EXPECT_EQ(f.toolTipOf(f.image("ImgFor")), "Next (Alt+Right)");
    EXPECT_EQ(f.toolTipOf(f.image("ImgBack")), "Previous (Alt+Left)");
    EXPECT_EQ(f.toolTipOf(f.image("ImgPrint")), "Print (Ctrl+P)");
    EXPECT_EQ(f.toolTipOf(f.image("ImgExit")), "Exit (Esc)");
}

} // namespace
