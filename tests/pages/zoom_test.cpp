// The program at another zoom: the windows' sizes, what handlers see, and the keys and the
// wheel that change it.
#include "host/keys_help.h"
#include "host/stage.h"
#include "host/testing.h"
#include "support/fixture.h"

#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

namespace {

class ZoomTest : public ProgramTest {
protected:
    void zoomTo(double step) { host->setZoomChoice(host::ZoomChoice{false, step}); }
    void activate()
    {
        QApplication::setActiveWindow(&host->stage());
        host->stage().focusFront();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, k, modifiers);
    }
};

TEST_F(ZoomTest, TheLargestWindowOfEachLayoutIsWhatTheZoomThatFitsFits)
{
    makeProgram(96);
    EXPECT_EQ(host::testing::largestWindow(*host), QSizeF(640, 438)); // the small-font layout
    makeProgram(120);
    const QSizeF stored = host::testing::largestWindow(*host);
    EXPECT_NEAR(stored.width(), 7815 / 12.0, 0.01);  // the pages and the title
    EXPECT_NEAR(stored.height(), 7170 / 12.0, 0.01); // the menu
}

// The same place on the desk gives the same twips, and the window and the mouse are that
// much larger.
TEST_F(ZoomTest, APointerOnTheDeskGivesTheSameTwipsAtAnyZoom)
{
    for (const double zoom : {1.0, 2.0, 1.5}) {
        makeProgram(120);
        zoomTo(zoom);
        openPage(6);
        host::Form& page = form("Frm6");
        EXPECT_EQ(page.widget()->size(), (QSizeF(7815, 5040) * zoom / 12).toSize()) << zoom;
        move("Frm6", "Picture1", -1, 600, 480);
        host::PictureBox& mouse = page.pictureBox("Picmouse");
        EXPECT_FLOAT_EQ(mouse.left(), 600) << zoom;
        EXPECT_FLOAT_EQ(mouse.top(), 480) << zoom;
        EXPECT_EQ(mouse.widget()->size(), QSize(60, 91) * zoom) << zoom;
    }
}

// Moves repaint only parts of the page, each in a few passes: what they leave on screen is
// what painting the whole window shows.
TEST_F(ZoomTest, WhatMovesOnTheDeskLeaveOnScreenIsWhatAWholeRepaintShows)
{
    for (const double zoom : {1.0, 2.0}) {
        makeProgram(96);
        zoomTo(zoom);
        openPage(8);
        for (const auto& [x, y] : {std::pair{900, 1500}, {2400, 2000}, {600, 3000}, {3100, 900}})
            move("Frm8", "Picture1", -1, x, y);
        for (int i = 0; i < 3; ++i)
            host->DoEvents();
        QWidget& stage = host->stage();
        QPaintDevice* device = stage.backingStore()->paintDevice();
        ASSERT_EQ(device->devType(), QInternal::Image); // the offscreen platform's screen
        const QImage shown = *static_cast<QImage*>(device);
        const QImage whole = stage.grab().toImage().convertToFormat(shown.format());
        ASSERT_EQ(whole.size(), shown.size()) << zoom;
        EXPECT_TRUE(whole == shown) << zoom;
    }
}

TEST_F(ZoomTest, CtrlPlusMinusAndZeroAndTheWheelZoomEveryWindowAndSaySo)
{
    openPage(2);
    activate();
    host::Form& page = form("Frm2");
    host::testing::setAnnouncementGap(page, 0);
    const QSize start = page.widget()->size();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double zoom;
    };
    for (const Step& s : std::array<Step, 5>{{{Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 1.25},
                                              {Qt::Key_Equal, Qt::ControlModifier, 1.5},
                                              {Qt::Key_Minus, Qt::ControlModifier, 1.25},
                                              {Qt::Key_0, Qt::ControlModifier, 1},
                                              {Qt::Key_Minus, Qt::ControlModifier, 1}}}) {
        key(s.key, s.modifiers);
        EXPECT_EQ(host->zoom(), s.zoom) << s.key;
        EXPECT_EQ(page.widget()->size(), (QSizeF(start) * s.zoom).toSize()) << s.key;
    }
    EXPECT_EQ(page.lastAnnouncement(), "Zoom 100 %");
    // The wheel with Ctrl, a notch up; without Ctrl it zooms nothing.
    auto wheel = [&](Qt::KeyboardModifiers modifiers) {
        const QPointF at(3, 3);
        QWheelEvent turn(at, page.widget()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, modifiers,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(page.widget(), &turn);
    };
    wheel(Qt::NoModifier);
    EXPECT_EQ(host->zoom(), 1);
    wheel(Qt::ControlModifier);
    EXPECT_EQ(host->zoom(), 1.25);
    EXPECT_EQ(page.lastAnnouncement(), "Zoom 125 %");
    // The chapter's next page opens at that zoom.
    click("Frm2", "ImgFor");
    EXPECT_EQ(form("Frm3").widget()->size(), (QSizeF(start) * 1.25).toSize());
}

// F1 lists the keys over the window in front, with the keyboard; Escape, F1 or a click
// closes it and the window has the keyboard again. F11 leaves full screen and comes back.
TEST_F(ZoomTest, FOneListsTheKeysAndFElevenSwitchesFullScreen)
{
    openPage(2);
    activate();
    QWidget* before = QApplication::focusWidget();
    for (const int closer : {int(Qt::Key_Escape), int(Qt::Key_F1), -1}) {
        key(Qt::Key_F1, Qt::NoModifier);
        host::KeysHelp* help = host->stage().keysHelp();
        ASSERT_NE(help, nullptr) << "no list after F1";
        EXPECT_EQ(QApplication::focusWidget(), help);
        QString listed;
        for (const QLabel* label : help->findChildren<QLabel*>())
            listed += label->text() + QLatin1Char('\n');
        for (const char* row : {"Ctrl+Plus, Ctrl+Minus", "Alt+Right, Alt+Left", "F11", "Arrow keys"})
            EXPECT_TRUE(listed.contains(QString::fromUtf8(row))) << row;
        if (closer < 0)
            QTest::mouseClick(help, Qt::LeftButton);
        else
            key(Qt::Key(closer), Qt::NoModifier);
        EXPECT_EQ(host->stage().keysHelp(), nullptr) << closer;
        EXPECT_EQ(QApplication::focusWidget(), before) << closer;
    }
    EXPECT_TRUE(host->stage().fullScreen());
    key(Qt::Key_F11, Qt::NoModifier);
    EXPECT_FALSE(host->stage().fullScreen());
    EXPECT_FALSE(host->stage().isFullScreen());
    activate();
    key(Qt::Key_F11, Qt::NoModifier);
    EXPECT_TRUE(host->stage().fullScreen());
}

} // namespace
