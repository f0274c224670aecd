// Page 4: the ball and the shaft-encoder wheel, frame by frame, and clicks that
// arrive while the animation pauses; what the page shows of the wheel beside the ball.
#include "host/image.h"
#include "host/testing.h"
#include "shell/module1.h"
#include "simulations/ball_encoder.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QImage>
#include <cmath>
#include <optional>

namespace {

using Pair = std::pair<QString, QString>; // ball, wheel

class BallTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        openPage(4);
        // Every yield sees the pair on screen; a new pair means a new frame started.
        host::testing::setYieldHook(*host, [this](std::uint64_t n) {
            const Pair now{pictureOf(form("Frm4"), "Imgballmain", 3), pictureOf(form("Frm4"), "ImgDisk")};
            if (frames.empty() || frames.back() != now)
                frames.push_back(now);
            if (inject)
                inject(n);
        });
    }

    static std::vector<Pair> cycles(int count)
    {
        std::vector<Pair> expected;
        for (int i = 0; i < count; ++i)
            expected.insert(expected.end(), {{"ball1", "disk0"}, {"ball2", "disk1"}, {"ball0", "disk2"}});
        return expected;
    }

    std::vector<Pair> frames;
    std::function<void(std::uint64_t)> inject;
};

TEST_F(BallTest, OneClickPlaysTwentyCyclesOfThreeFramesAndLeavesTheWheelOnItsThirdFrame)
{
    EXPECT_EQ(pictureOf(form("Frm4"), "Imgballmain", 3), "ball0");
    EXPECT_EQ(pictureOf(form("Frm4"), "ImgDisk"), "disk0");
    click("Frm4", "Imgballmain", 3);
    EXPECT_EQ(frames, cycles(20));
    EXPECT_EQ(host->yields(), 60u * simulations::Frm4::kFramePause);
    EXPECT_EQ(pictureOf(form("Frm4"), "Imgballmain", 3), "ball0");
    EXPECT_EQ(pictureOf(form("Frm4"), "ImgDisk"), "disk2"); // not its stored picture
    EXPECT_EQ(pictureOf(form("Frm4"), "Image1"), "disk0"); // the example wheel never changes

    // The next click starts again at frame 1.
    frames.clear();
    click("Frm4", "Imgballmain", 3);
    EXPECT_EQ(frames.front(), (Pair{"ball1", "disk0"}));
}

TEST_F(BallTest, AClickDuringAPausePlaysTwentyNestedCyclesThenTheFirstAnimationGoesOn)
{
    inject = [this](std::uint64_t n) {
        if (n == 15000) // in the second frame's pause
            click("Frm4", "Imgballmain", 3);
    };
    click("Frm4", "Imgballmain", 3);
    // The outer animation's third frame repeats the pair the nested one ended on, so it
    // shows as no change.
    std::vector<Pair> expected{{"ball1", "disk0"}, {"ball2", "disk1"}};
    const auto nested = cycles(20);
    expected.insert(expected.end(), nested.begin(), nested.end());
    const auto rest = cycles(19);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(host->yields(), 120u * simulations::Frm4::kFramePause);
    EXPECT_EQ(frames.back(), (Pair{"ball0", "disk2"}));
}

TEST_F(BallTest, PointingAtTheBallChangesNoPicture)
{
    move("Frm4", "Imgballmain", 3);
    EXPECT_EQ(pictureOf(form("Frm4"), "Imgballmain", 3), "ball0");
    EXPECT_EQ(form("Frm4").image("Imgballmain", 3).stored().pointer, host::Pointer::HandUp);
    EXPECT_STREQ(form("Frm4").image("Imgballmain", 3).stored().toolTip, "The ball turns the shaft encoder wheel.");
}

TEST_F(BallTest, LeavingThePageDuringTheAnimationStopsItWithoutReloadingThePage)
{
    std::uint64_t leftAt = 0;
    inject = [&](std::uint64_t n) {
        if (n == 25000) {
            click("Frm4", "ImgBack");
            leftAt = n;
        }
    };
    click("Frm4", "Imgballmain", 3);
    EXPECT_EQ(host->yields(), leftAt); // stopped at the yield it was in
    EXPECT_FALSE(form("Frm4").isLoaded());
    EXPECT_EQ(module().CurrentForm, &form("Frm3"));
    EXPECT_EQ(shownWindows(), (std::vector<std::string>{"FrmBack", "Frm3"}));

    // A later visit shows the stored pictures and animates again.
    inject = nullptr;
    click("Frm3", "ImgFor");
    EXPECT_EQ(pictureOf(form("Frm4"), "ImgDisk"), "disk0");
    frames.clear();
    click("Frm4", "Imgballmain", 3);
    EXPECT_EQ(frames, cycles(20));
}

// The ball lies in front of the wheel and hides its left part; the wheel's lit slot must
// still show beside it, whole, in the window's own pixels.
class BallOnScreen : public ProgramTest {
protected:
    // The page as drawn now, with each picture rendered at its density to compare with.
    struct Shot {
        QImage grab;
        QImage ball, wheel;
        QPoint ballAt, wheelAt; // top-left corners in the grab's pixels
    };

    Shot shoot()
    {
        host::Form& page = form("Frm4");
        Shot s;
        s.grab = page.grabImage().convertToFormat(QImage::Format_ARGB32);
        const qreal ratio = s.grab.devicePixelRatio();
        auto place = [&](const host::Image& image, QImage& own, QPoint& at) {
            own = host::pictureOf(image).image(ratio * page.zoom()).convertToFormat(QImage::Format_ARGB32);
            const QPointF corner = image.pixelRect().topLeft() * ratio;
            at = QPoint(int(std::lround(corner.x())), int(std::lround(corner.y())));
        };
        place(page.image("Imgballmain", 3), s.ball, s.ballAt);
        place(page.image("ImgDisk"), s.wheel, s.wheelAt);
        return s;
    }

    static bool same(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
               std::abs(qBlue(a) - qBlue(b)) <= 2;
    }

    // The slot and its glow are the wheel's only yellow-tinted pixels: every one of them
    // shows in the window as the wheel draws it, none under the ball's rim. And the ball
    // still covers the wheel's left rim.
    static void expectSlotBesideBall(const Shot& s, const std::string& label)
    {
        SCOPED_TRACE(label);
        int lit = 0, hidden = 0, yellow = 0;
        for (int y = 0; y < s.wheel.height(); ++y)
            for (int x = 0; x < s.wheel.width(); ++x) {
                const QRgb own = s.wheel.pixel(x, y);
                if (qRed(own) < qBlue(own) + 40 || qGreen(own) < qBlue(own) + 40)
                    continue;
                ++lit;
                yellow += qRed(own) > 200 && qGreen(own) > 170 && qBlue(own) < 140;
                hidden += !same(s.grab.pixel(s.wheelAt + QPoint(x, y)), own);
            }
        ASSERT_GT(yellow, 0) << "the wheel's picture has no lit slot";
        EXPECT_EQ(hidden, 0) << "of the " << lit << " pixels of the lit slot and its glow";

        // The first pixel of the wheel's rim from the left, halfway down.
        const int row = s.wheel.height() / 2;
        int rim = 0;
        while (rim < s.wheel.width() && same(s.wheel.pixel(rim, row), qRgb(255, 255, 255)))
            ++rim;
        const QPoint at = s.wheelAt + QPoint(rim, row);
        const QPoint inBall = at - s.ballAt;
        ASSERT_TRUE(s.ball.rect().contains(inBall)) << "the ball's frame does not reach the wheel";
        const QRgb ball = s.ball.pixel(inBall);
        EXPECT_EQ(qAlpha(ball), 255) << "the ball leaves the wheel's left rim uncovered";
        EXPECT_TRUE(same(s.grab.pixel(at), ball)) << "the ball is not in front of the wheel";
    }
};

TEST_F(BallOnScreen, TheLitSlotShowsBesideTheBallAsThePageOpensAndInTheFrameThatLightsIt)
{
    for (int dpi : {96, 120}) { // the small-font layout and the stored one
        const std::string layout = std::to_string(dpi) + " dpi";
        makeProgram(dpi);
        openPage(4);
        ASSERT_EQ(pictureOf(form("Frm4"), "Imgballmain", 3), "ball0");
        ASSERT_EQ(pictureOf(form("Frm4"), "ImgDisk"), "disk0");
        expectSlotBesideBall(shoot(), layout + ", as the page opens");

        std::optional<Shot> lighting;
        host::testing::setYieldHook(*host, [&](std::uint64_t) {
            if (!lighting && pictureOf(form("Frm4"), "Imgballmain", 3) == "ball1" &&
                pictureOf(form("Frm4"), "ImgDisk") == "disk0")
                lighting = shoot();
        });
        click("Frm4", "Imgballmain", 3);
        host::testing::setYieldHook(*host, nullptr);
        ASSERT_TRUE(lighting) << layout << ": the first frame never showed";
        expectSlotBesideBall(*lighting, layout + ", first frame of the turn");
    }
}

TEST_F(BallOnScreen, TheExampleWheelAndTheWheelOnTheBallsShaftSayDifferentThings)
{
    openPage(4);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form("Frm4").widget());
    ASSERT_NE(window, nullptr);
    QString example, onShaft;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* c = window->child(i);
        if (!c || c->role() != QAccessible::Graphic) // the caption has the example's name too
            continue;
        if (c->text(QAccessible::Name) == "Shaft encoder")
            example = c->text(QAccessible::Description);
        if (c->text(QAccessible::Name) == "Encoder wheel on the ball's shaft")
            onShaft = c->text(QAccessible::Description);
    }
    ASSERT_FALSE(example.isEmpty());
    ASSERT_FALSE(onShaft.isEmpty());
    EXPECT_NE(example, onShaft);
    // Each says which it is: the one on the shaft names the ball, the example stands alone.
    EXPECT_TRUE(onShaft.contains("ball")) << onShaft.toStdString();
    EXPECT_FALSE(example.contains("ball")) << example.toStdString();
}

} // namespace
