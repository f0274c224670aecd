// The mouse pictures meet the cable lines that the windows draw up to their top edge, the
// two circuit boards of the simulations are one drawing lit two ways, and the hand pointers
// point where their hot spots are.
#include "host/picture.h"
#include "host/pointers.h"
#include "resources/layouts/layouts.h"
#include "resources/layouts/mouse_desk.h"

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace layouts = resources::layouts;

QImage render(const char* asset) { return host::Picture::fromAsset(asset).image(1.0); }

const host::StoredControl& control(const host::StoredWindow& form, std::string_view name)
{
    for (const host::StoredControl& c : form.controls)
        if (c.name && name == c.name)
            return c;
    throw std::runtime_error(std::string(form.name) + " has no " + std::string(name));
}

// The picture columns a vertical line covers, the way the program paints it: the line's
// x is floor(twips / twipsPerPixel), an odd-width pen sits on the pixel centre, and the
// picture's left is round(twips / twipsPerPixel).
std::vector<int> lineColumns(float lineX, int width, float pictureLeft, float twipsPerPixel)
{
    const double centre = std::floor(lineX / twipsPerPixel) + (width % 2 ? 0.5 : 0.0);
    const int first = int(std::floor(centre - width / 2.0)) - int(std::lround(pictureLeft / twipsPerPixel));
    std::vector<int> columns;
    for (int x = first; x < first + width; ++x)
        columns.push_back(x);
    return columns;
}

struct CableCase {
    const char* what;
    float twipsPerPixel;
    float pictureLeft, thickX, thinX;
};

std::string describe(const CableCase& c, int x)
{
    return std::string(c.what) + ", column " + std::to_string(x);
}

// The stored (120 dpi) places come from the layouts; the small-font (96 dpi) places are
// the moves that Frm1 and frmk0 make on such displays, copied here from their tables.
std::vector<CableCase> mouseTopCases()
{
    const host::StoredWindow& page = layouts::Frm1;
    const host::StoredWindow& title = layouts::frmk0;
    return {
        {"page 1, 120 dpi", 12, control(page, "Image4").left, control(page, "Line1").x1, control(page, "Line2").x1},
        {"page 1, 96 dpi", 15, 5475, 5940, 5925},
        {"title, 120 dpi", 12, control(title, "Image4").left, control(title, "Line1").x1, control(title, "Line2").x1},
        {"title, 96 dpi", 15, 3855, 4305, 4290},
    };
}

// A cable is a neutral grey, neither the white page nor the desk.
bool isCableGrey(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return std::max({r, g, b}) - std::min({r, g, b}) < 24 && g >= 0x40 && g <= 0xC8;
}

TEST(MouseTop, TheStoredCableLinesLandOnItsCableStub)
{
    const QImage image = render("mouse_top");
    for (const CableCase& c : mouseTopCases()) {
        std::vector<int> columns = lineColumns(c.thickX, layouts::kThickLine, c.pictureLeft, c.twipsPerPixel);
        const std::vector<int> thin = lineColumns(c.thinX, 1, c.pictureLeft, c.twipsPerPixel);
        columns.insert(columns.end(), thin.begin(), thin.end());
        for (int x : columns)
            for (int y : {0, 1})
                EXPECT_TRUE(isCableGrey(image.pixel(x, y))) << describe(c, x) << ", row " << y;
    }
}

TEST(MouseTop, TheBodyIsCentredUnderTheCableClearOfTheTopEdge)
{
    const QImage image = render("mouse_top");
    // Away from the stub the top rows are the page's white: the body does not touch the edge.
    for (int x = 0; x < image.width(); ++x) {
        if (x >= 26 && x <= 34)
            continue;
        for (int y : {0, 1, 2})
            EXPECT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    }
    // The case is warm grey; its shadow and the page are neutral.
    auto warm = [&](int x, int y) { return qRed(image.pixel(x, y)) - qBlue(image.pixel(x, y)) > 4; };
    int left = image.width(), right = -1;
    for (int x = 0; x < image.width(); ++x)
        if (warm(x, 50)) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    ASSERT_LT(left, right);
    double cable = 0;
    const auto cases = mouseTopCases();
    for (const CableCase& c : cases)
        cable += lineColumns(c.thickX, layouts::kThickLine, c.pictureLeft, c.twipsPerPixel)[1] + 0.5;
    cable /= double(cases.size());
    EXPECT_NEAR((left + right) / 2.0, cable, 1.0) << left << ".." << right;
}

// The strain relief is a neutral grey; the case around it is warm, the desk blue.
bool isStrainRelief(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return std::max({r, g, b}) - std::min({r, g, b}) <= 4 && g <= 0xB0;
}

// On the desks the sprite's left is where the pointer put it and the cable's lower ends
// are 360 and 362 twips to its right (the desk pages' move handlers); before the first
// move they are where the layout stored them.
TEST(MouseBoards, TheCableLinesMeetTheStrainReliefInBothDensitiesBeforeAndAfterAMove)
{
    const float storedLeft = layouts::kPicmouse.left;
    const struct {
        const char* what;
        float thickOffset, thinOffset;
    } places[] = {
        {"after a move", 360, 362},
        {"as stored", layouts::kCableThick.x1 - storedLeft, layouts::kCableThin.x2 - storedLeft},
    };
    for (const char* board : {"board_unlit", "board_lit"}) {
        const QImage image = render(board);
        for (const auto& place : places)
            for (float twipsPerPixel : {12.0f, 15.0f}) {
                // A left on a whole pixel, as the pointer's positions are.
                const float left = std::round(storedLeft / twipsPerPixel) * twipsPerPixel;
                std::vector<int> columns =
                    lineColumns(left + place.thickOffset, layouts::kThickLine, left, twipsPerPixel);
                columns.push_back(lineColumns(left + place.thinOffset, 1, left, twipsPerPixel)[0]);
                for (int x : columns)
                    EXPECT_TRUE(isStrainRelief(image.pixel(x, 0)))
                        << board << ", " << place.what << ", " << 1440 / twipsPerPixel << " dpi, column " << x;
            }
    }
}

bool isDesk(QRgb pixel) { return qBlue(pixel) > qRed(pixel) + 40 && qBlue(pixel) > qGreen(pixel) + 20; }

// The sprite's left is the board's left: the case runs from edge to edge, and the desk
// shows only where the case rounds off at the four corners.
TEST(MouseBoards, TheCaseFillsTheSpriteAndTheDeskShowsOnlyAtTheCorners)
{
    for (const char* board : {"board_unlit", "board_lit"}) {
        const QImage image = render(board);
        const int w = image.width(), h = image.height();
        for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            EXPECT_TRUE(isDesk(image.pixel(corner))) << board << " at " << corner.x() << "," << corner.y();
        for (int y = 18; y < h - 18; ++y)
            for (int x : {0, w - 1})
                EXPECT_FALSE(isDesk(image.pixel(x, y))) << board << " shows the desk at " << x << "," << y;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inCorner = (x < 18 || x >= w - 18) && (y < 18 || y >= h - 18);
                if (!inCorner && isDesk(image.pixel(x, y)))
                    ADD_FAILURE() << board << " shows the desk inside at " << x << "," << y;
            }
    }
}

constexpr QRgb kSignalRed = qRgb(255, 0, 0);
constexpr QRgb kTrace = qRgb(0x52, 0xB5, 0x6E);

// Lighting up turns traces red and adds light, nothing else: a red pixel of the lit board
// is a trace at rest, and every other change is lighter in its red and green.
TEST(MouseBoards, TheLitBoardIsTheRestingBoardWithItsLightsOnAndItsSignalPathRed)
{
    const QImage rest = render("board_unlit");
    const QImage lit = render("board_lit");
    ASSERT_EQ(rest.size(), lit.size());
    int red = 0, light = 0;
    for (int y = 0; y < lit.height(); ++y)
        for (int x = 0; x < lit.width(); ++x) {
            const QRgb a = rest.pixel(x, y), b = lit.pixel(x, y);
            if (a == b)
                continue;
            if (b == kSignalRed) {
                ++red;
                EXPECT_EQ(a, kTrace) << "red where the resting board has no trace, at " << x << "," << y;
            } else if (qRed(b) >= qRed(a) && qGreen(b) >= qGreen(a)) {
                ++light;
            } else {
                ADD_FAILURE() << "changed other than by light at " << x << "," << y << ": " << std::hex << a << " to "
                              << b;
            }
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(light, 40);
}

// Collects the 4-connected signal-red pixels reachable from a seed.
std::vector<QPoint> redRun(const QImage& image, QPoint seed)
{
    std::vector<QPoint> run, todo{seed};
    std::vector<bool> seen(size_t(image.width() * image.height()));
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (!image.rect().contains(p) || seen[size_t(p.y() * image.width() + p.x())] ||
            image.pixel(p) != kSignalRed)
            continue;
        seen[size_t(p.y() * image.width() + p.x())] = true;
        run.push_back(p);
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            todo.push_back(p + step);
    }
    return run;
}

// Each lit trace runs unbroken, and uncovered by any part, between the two things it joins,
// and is bold enough to follow at the sprite's size: every red pixel is in a red 2x2 block.
TEST(MouseBoards, TheLitSignalPathJoinsEachSensorToTheChipAndTheChipToTheSocket)
{
    const QImage lit = render("board_lit");
    const QRect chip(10, 20, 12, 18); // body and pins
    const struct {
        const char* from;
        QRect start;
        QRect end;
    } traces[] = {
        {"sideways sensor", QRect(19, 75, 1, 3), chip},
        {"forward sensor", QRect(50, 60, 3, 1), chip},
        {"chip output", QRect(22, 22, 1, 2), QRect(21, 6, 13, 6)},
    };
    for (const auto& t : traces) {
        std::vector<QPoint> run;
        for (int y = t.start.top(); y <= t.start.bottom() && run.empty(); ++y)
            for (int x = t.start.left(); x <= t.start.right() && run.empty(); ++x)
                run = redRun(lit, QPoint(x, y));
        if (run.empty()) {
            ADD_FAILURE() << t.from << ": no red trace starts there";
            continue;
        }
        const bool arrives = std::any_of(run.begin(), run.end(), [&](QPoint p) {
            return t.end.adjusted(-1, -1, 1, 1).contains(p);
        });
        EXPECT_TRUE(arrives) << t.from;
    }

    auto red = [&](int x, int y) { return lit.rect().contains(x, y) && lit.pixel(x, y) == kSignalRed; };
    for (int y = 0; y < lit.height(); ++y)
        for (int x = 0; x < lit.width(); ++x) {
            if (!red(x, y))
                continue;
            bool inBlock = false;
            for (int dy : {-1, 0})
                for (int dx : {-1, 0})
                    inBlock = inBlock || (red(x + dx, y + dy) && red(x + dx + 1, y + dy) && red(x + dx, y + dy + 1) &&
                                          red(x + dx + 1, y + dy + 1));
            EXPECT_TRUE(inBlock) << "the red path is one pixel thin at " << x << "," << y;
        }
}

struct Hand {
    host::Pointer pointer;
    const char* asset;
    QPoint towards; // the way the finger points
};

constexpr Hand kHands[] = {
    {host::Pointer::HandUp, "cursor_hand_up", QPoint(0, -1)},
    {host::Pointer::HandDown, "cursor_hand_down", QPoint(0, 1)},
    {host::Pointer::HandLeft, "cursor_hand_left", QPoint(-1, 0)},
    {host::Pointer::HandRight, "cursor_hand_right", QPoint(1, 0)},
};

// The pointer clicks where the fingertip is: the hot spot is on the tip's outline, the
// drawing reaches no further that way, and the finger is centred on it.
TEST(HandPointers, TheHotSpotIsTheFingertip)
{
    for (const Hand& hand : kHands) {
        const QCursor cursor = host::cursorFor(hand.pointer, 1.0, 1.0);
        const QImage image = cursor.pixmap().toImage();
        const QPoint hot = cursor.hotSpot();
        ASSERT_TRUE(image.rect().contains(hot)) << hand.asset;
        EXPECT_GE(qAlpha(image.pixel(hot)), 128) << hand.asset;
        const QPoint across(hand.towards.y(), hand.towards.x());
        // Nothing is drawn further out than the hot spot.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QPoint::dotProduct(QPoint(x, y) - hot, hand.towards) > 0 && qAlpha(image.pixel(x, y)) >= 32)
                    ADD_FAILURE() << hand.asset << " reaches past its hot spot at " << x << "," << y;
        // Across the finger, a little way back from the tip, it is as wide either side of
        // the hot spot.
        const QPoint back = hot - 3 * hand.towards;
        int before = 0, after = 0;
        for (QPoint p = back + across; image.rect().contains(p) && qAlpha(image.pixel(p)) >= 128; p += across)
            ++after;
        for (QPoint p = back - across; image.rect().contains(p) && qAlpha(image.pixel(p)) >= 128; p -= across)
            ++before;
        EXPECT_GE(before + after, 3) << hand.asset << ": the finger is not there";
        EXPECT_LE(std::abs(after - before), 1)
            << hand.asset << ": " << before << " drawn before, " << after << " after";
    }
}

// The four are one hand turned and mirrored: each one's outline is the up hand's, moved.
TEST(HandPointers, TheFourAreOneHandTurned)
{
    const QImage up = render("cursor_hand_up");
    const struct {
        const char* asset;
        QPoint (*from)(QPoint p, int size); // where the up hand's pixel p lands
    } turns[] = {
        {"cursor_hand_down", [](QPoint p, int n) { return QPoint(p.x(), n - 1 - p.y()); }},
        {"cursor_hand_right", [](QPoint p, int n) { return QPoint(n - 1 - p.y(), p.x()); }},
        {"cursor_hand_left", [](QPoint p, int /*n*/) { return QPoint(p.y(), p.x()); }},
    };
    for (const auto& turn : turns) {
        const QImage other = render(turn.asset);
        ASSERT_EQ(other.size(), up.size()) << turn.asset;
        int differing = 0;
        for (int y = 0; y < up.height(); ++y)
            for (int x = 0; x < up.width(); ++x)
                differing +=
                    std::abs(qAlpha(up.pixel(x, y)) - qAlpha(other.pixel(turn.from(QPoint(x, y), up.width())))) > 8;
        EXPECT_EQ(differing, 0) << turn.asset;
    }
}

} // namespace
