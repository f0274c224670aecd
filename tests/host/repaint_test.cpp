// Repainting: a picture swapped for another of its size repaints where the two differ and
// nowhere else, and setting the picture a control already shows repaints nothing.
#include "host/form.h"
#include "host/host.h"
#include "host/picture.h"
#include "host/repaints.h"
#include "support/scripted_desktop.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QPaintEvent>
#include <QWindow>
#include <QBackingStore>
#include <array>
#include <gtest/gtest.h>

namespace {

using host::Kind;
using host::Picture;
using host::StoredControl;

constexpr std::array kControls{
    StoredControl{.kind = Kind::Image, .name = "Board", .left = 300, .top = 240, .picture = "mb_plain"},
};
constexpr host::StoredWindow kWindow{.name = "Boards", .width = 6000, .height = 5400, .controls = kControls};

// Every pixel in which two renderings differ lies inside the region said to differ.
void expectCovered(const char* from, const char* to, qreal ratio)
{
    SCOPED_TRACE(std::string(from) + " -> " + to + " at " + std::to_string(ratio));
    const Picture a = Picture::fromAsset(from), b = Picture::fromAsset(to);
    const QImage ia = a.image(ratio), ib = b.image(ratio);
    const QRegion region = a.difference(b, ratio);
    EXPECT_TRUE(ia.rect().contains(region.boundingRect()));
    int differing = 0, outside = 0;
    for (int y = 0; y < ia.height(); ++y)
        for (int x = 0; x < ia.width(); ++x)
            if (ia.pixel(x, y) != ib.pixel(x, y)) {
                ++differing;
                outside += !region.contains(QPoint(x, y));
            }
    EXPECT_GT(differing, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(a.difference(a, ratio).isEmpty());
}

TEST(PictureDifference, CoversEveryChangedPixelAtEveryRatio)
{
    for (qreal ratio : {1.0, 1.25, 2.0}) {
        expectCovered("mb_plain", "mb_serial", ratio);
        expectCovered("mb_serial", "mb_bus", ratio);
        expectCovered("mb_bus", "mb_plain", ratio);
        expectCovered("board_unlit", "board_lit", ratio);
    }
    // The board's frames differ in thin traces: what repaints is a band around them, under
    // a twelfth of the board at every ratio (whole rows of tiles around them were a sixth).
    const Picture plain = Picture::fromAsset("mb_plain"), serial = Picture::fromAsset("mb_serial");
    for (qreal ratio : {1.0, 1.25, 2.0}) {
        qint64 area = 0;
        for (const QRect& r : plain.difference(serial, ratio))
            area += qint64(r.width()) * r.height();
        const QSize pixels = plain.image(ratio).size();
        EXPECT_LT(area, qint64(pixels.width()) * pixels.height() / 12) << ratio;
    }
}

// A picture is kept rendered for the two ratios last asked for: zooming step by step
// leaves no trail of renderings behind.
TEST(PictureRendering, OnlyTheTwoRatiosLastAskedForStayRendered)
{
    const Picture board = Picture::fromAsset("board_lit");
    for (qreal ratio : {1.0, 1.5, 2.0, 2.5})
        EXPECT_EQ(board.image(ratio).size(), (QSizeF(board.size()) * ratio).toSize());
    EXPECT_FALSE(board.prepared(1.0));
    EXPECT_FALSE(board.prepared(1.5));
    EXPECT_TRUE(board.prepared(2.0));
    EXPECT_TRUE(board.prepared(2.5));
    board.image(2.0); // asked again, it stays; the other one kept is the last before it
    board.image(3.0);
    EXPECT_TRUE(board.prepared(2.0));
    EXPECT_FALSE(board.prepared(2.5));
}

// A region of many rectangles is painted in a few passes that cover it, each around parts
// that lie near each other, not in one pass over the box around it all.
TEST(PaintPasses, ManyRectanglesBecomeAFewAroundTheirNearestParts)
{
    QRegion few;
    few += QRect(0, 0, 10, 10);
    few += QRect(100, 100, 10, 10);
    const std::vector<QRect> same = host::paintPasses(few, 6);
    EXPECT_EQ(QRegion(same.front()) + same.back(), few);
    EXPECT_EQ(same.size(), 2u);

    // A cable along the top and down the right edge, in short pieces, and a sprite's old
    // and new places at the far left: as a page's move repaints them.
    QRegion many;
    for (int x = 200; x < 1000; x += 40)
        many += QRect(x, 0, 8 + x % 3, 8);
    for (int y = 8; y < 500; y += 40)
        many += QRect(992, y, 8, 20 + y % 5);
    many += QRect(50, 100, 96, 96);
    many += QRect(60, 110, 96, 96);
    ASSERT_GT(many.rectCount(), 6);
    const std::vector<QRect> passes = host::paintPasses(many, 6);
    EXPECT_LE(passes.size(), 6u);
    QRegion covered;
    qint64 area = 0;
    for (const QRect& r : passes) {
        covered += r;
        area += qint64(r.width()) * r.height();
    }
    EXPECT_TRUE(many.subtracted(covered).isEmpty());
    const QRect box = many.boundingRect();
    EXPECT_LT(area, qint64(box.width()) * box.height() / 4);
}

// A window-sized picture renders ahead on another thread at the screen's ratio; what the
// paint then gets is exactly what rendering it there and then gives, at that ratio and
// at any other.
TEST(PictureRendering, AWindowSizedPictureRenderedAheadIsTheOneRenderedAtPaint)
{
    const qreal screen = QGuiApplication::primaryScreen()->devicePixelRatio();
    for (qreal ratio : {screen, 1.5}) {
        SCOPED_TRACE(ratio);
        const Picture splash = Picture::fromAsset("splash");
        const QImage shown = splash.image(ratio);
        QFile file(QStringLiteral(":/pictures/splash.svg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QSize pixels = (QSizeF(splash.size()) * ratio).toSize();
        QImage expected(pixels, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            QSvgRenderer(file.readAll()).render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        }
        EXPECT_EQ(shown.size(), pixels);
        EXPECT_EQ(shown.devicePixelRatio(), ratio);
        EXPECT_TRUE(shown.convertToFormat(expected.format()) == expected);
    }
}

class Paints : public QObject {
public:
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// The board on screen, its first paints done, with every paint after that recorded.
class Repaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.Show();
        for (int i = 0; i < 3; ++i)
            host.DoEvents();
        window.widget()->installEventFilter(&paints);
    }
    void TearDown() override
    {
        window.widget()->removeEventFilter(&paints);
        window.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Where tiles of the board's picture, given in device pixels, lie in the window.
    QRegion onScreen(const QRegion& tiles) const
    {
        const qreal ratio = window.devicePixelRatio();
        QRegion out;
        for (const QRect& tile : tiles)
            out += QRectF(board.pixelRect().topLeft() + QPointF(tile.topLeft()) / ratio, QSizeF(tile.size()) / ratio)
                       .toAlignedRect();
        return out;
    }
    QRegion painted() const
    {
        QRegion all;
        for (const QRegion& r : paints.regions)
            all += r;
        return all;
    }

    ScriptedDesktop desktop;
    host::Host host{desktop, std::chrono::nanoseconds(0)};
    host::Form window{host, kWindow};
    Paints paints;
    host::Image& board = window.image("Board");
};

TEST_F(Repaint, ASwappedPictureRepaintsWhereItDiffersAndTheSamePictureNothing)
{
    const QRect place = board.pixelRect().toAlignedRect();

    board.setPicture(Picture::fromAsset("mb_plain")); // what it shows already
    host.DoEvents();
    EXPECT_TRUE(paints.regions.empty());

    for (const char* next : {"mb_serial", "mb_bus", "mb_plain"}) {
        SCOPED_TRACE(next);
        const Picture before = board.picture();
        paints.regions.clear();
        board.setPicture(Picture::fromAsset(next));
        host.DoEvents();
        ASSERT_FALSE(paints.regions.empty());
        const QRegion changed = onScreen(before.difference(board.picture(), window.devicePixelRatio()));
        EXPECT_TRUE((changed - painted()).isEmpty());
        EXPECT_TRUE(place.contains(painted().boundingRect()));
        EXPECT_NE(painted().boundingRect(), place); // not the whole picture
    }
}

// A picture set several times between two paints, as a handler does between two yields,
// repaints where the one on screen and the last differ, and nothing when it comes back.
TEST_F(Repaint, PicturesSetBetweenTwoPaintsRepaintOnlyWhereTheShownAndTheLastDiffer)
{
    const qreal ratio = window.devicePixelRatio();
    for (const char* next : {"mb_serial", "mb_bus", "mb_plain"})
        board.setPicture(Picture::fromAsset(next));
    host.DoEvents();
    EXPECT_TRUE(paints.regions.empty());

    const Picture shown = board.picture();
    board.setPicture(Picture::fromAsset("mb_serial"));
    board.setPicture(Picture::fromAsset("mb_bus"));
    host.DoEvents();
    const QRegion net = onScreen(shown.difference(board.picture(), ratio));
    ASSERT_FALSE(net.isEmpty());
    EXPECT_TRUE((net - painted()).isEmpty());
    EXPECT_TRUE((painted() - net).isEmpty());
    // The serial port's column differs from the plain board and not from the bus's.
    const QRegion serialOnly = onScreen(shown.difference(Picture::fromAsset("mb_serial"), ratio)) - net;
    ASSERT_FALSE(serialOnly.isEmpty());
    EXPECT_FALSE(painted().intersects(serialOnly));
}

// A picture set and then painted before the yield (an exposure paints at once whatever is
// due, here because something else over the board changed too), then set back before
// that yield: the screen shows the one set in between, which goes too.
TEST_F(Repaint, APictureAnExposureShowedBeforeTheYieldIsRepaintedWhenSetBack)
{
    const qreal ratio = window.devicePixelRatio();
    const Picture plain = board.picture(), serial = Picture::fromAsset("mb_serial");
    board.setPicture(serial);
    window.widget()->update(board.pixelRect().toAlignedRect());
    QWindow* screen = window.widget()->window()->windowHandle();
    ASSERT_TRUE(screen && screen->isExposed());
    QExposeEvent exposure(QRect(QPoint(0, 0), screen->size()));
    QCoreApplication::sendEvent(screen, &exposure);
    const QRegion between = onScreen(plain.difference(serial, ratio));
    ASSERT_TRUE((between - painted()).isEmpty()); // the exposure showed the serial board

    paints.regions.clear();
    board.setPicture(plain);
    host.DoEvents();
    EXPECT_TRUE((between - painted()).isEmpty());
}

constexpr std::array kDeskControls{
    StoredControl{.kind = Kind::PictureBox, .name = "Desk", .left = 1500, .top = 1500, .width = 2400, .height = 1800,
                  .backColour = 0x004080, .border = true, .tabIndex = 0, .focus = true},
};
constexpr host::StoredWindow kDeskWindow{.name = "Desk", .width = 6000, .height = 5400, .controls = kDeskControls};

// A focused box's ring lies just outside it: a repaint of the window that reaches only the
// ring paints the ring again, not the window's background over it, and a move takes the
// ring along.
TEST(FocusRing, ARepaintThatReachesOnlyTheRingPaintsItAndAMoveTakesItAlong)
{
    ScriptedDesktop desktop;
    host::Host host{desktop, std::chrono::nanoseconds(0)};
    host::Form window{host, kDeskWindow};
    window.Show();
    for (int i = 0; i < 3; ++i)
        host.DoEvents();
    QWidget* desk = window.pictureBox("Desk").widget();
    ASSERT_TRUE(desk->hasFocus());
    QWidget* stage = window.widget()->window();
    QPaintDevice* device = stage->backingStore()->paintDevice();
    ASSERT_EQ(device->devType(), QInternal::Image); // the offscreen platform's screen
    const QImage& screen = *static_cast<QImage*>(device);
    const qreal ratio = window.devicePixelRatio();
    // On the ring, two pixels left of the box's outer edge, half way down.
    const QRect box = window.pictureBox("Desk").pixelRect().toAlignedRect();
    const QPoint onRing(box.left() - 2, box.center().y());
    auto at = [&](QPoint p) { return screen.pixel((QPointF(window.widget()->mapTo(stage, p)) * ratio).toPoint()); };
    auto shown = [&] { return at(onRing); };
    const QRgb ring = shown();
    ASSERT_NE(ring, QColor(window.widget()->palette().window().color()).rgb());
    ASSERT_NE(ring, screen.pixel(0, 0)); // not the stage's backdrop either

    window.widget()->update(QRect(box.left() - 3, box.center().y() - 10, 2, 20));
    host.DoEvents();
    EXPECT_EQ(shown(), ring);

    // Moved, it leaves no ring behind: where the ring was shows the window again.
    const QRgb background = at(QPoint(box.left() - 10, box.center().y()));
    window.pictureBox("Desk").setLeft(2400);
    host.DoEvents();
    ASSERT_TRUE(desk->hasFocus());
    EXPECT_EQ(at(onRing), background);
}

} // namespace
