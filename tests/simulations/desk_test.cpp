// Pages 6 and 8: the mouse following the pointer over the desk, the cable, the
// motherboard's phases, the two pause flags and moves that arrive during a pause.
#include "host/testing.h"
#include "shell/module1.h"
#include "simulations/mouse_movement.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <array>

namespace {

using simulations::kSimulationPause;

struct Look {
    QString mouse;
    long cable;
    QString board; // page 8 only
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& l)
{
    return out << l.mouse.toStdString() << "/" << std::hex << l.cable << std::dec << "/" << l.board.toStdString();
}

constexpr long kRed = host::RGB(255, 0, 0);
constexpr long kSilver = host::RGB(192, 192, 192);

class DeskTest : public ProgramTest {
protected:
    void open(int page)
    {
        openPage(page);
        m_page = "Frm" + std::to_string(page);
        host::testing::setYieldHook(*host, [this](std::uint64_t n) {
            if (form(m_page).isLoaded()) {
                const Look now = look();
                if (looks.empty() || looks.back() != now)
                    looks.push_back(now);
            }
            if (inject)
                inject(n);
        });
    }
    Look look()
    {
        host::Form& f = form(m_page);
        return {pictureOf(f, "Picmouse"), f.line("Line2").borderColor(),
                f.hasControl("Imgmb") ? pictureOf(f, "Imgmb") : QString()};
    }
    void moveOnDesk(float x, float y, const std::string& page = "") { move(page.empty() ? m_page : page, "Picture1", -1, x, y); }
    std::array<float, 4> sprite(const std::string& page = "")
    {
        host::Form& f = form(page.empty() ? m_page : page);
        host::Control& mouse = f.pictureBox("Picmouse");
        host::Line& thick = f.line("Line1");
        host::Line& thin = f.line("Line2");
        // The cable's lower ends: end 1 on page 6, end 2 on page 8.
        const bool six = f.name() == std::string("Frm6");
        return {mouse.left(), mouse.top(), six ? thick.x1() : thick.x2(), six ? thin.x2() : thin.x1()};
    }

    std::string m_page;
    std::vector<Look> looks;
    std::function<void(std::uint64_t)> inject;
};

TEST_F(DeskTest, PageSixOneMoveLightsTheMouseForOnePauseAndLeavesItAtThePointer)
{
    open(6);
    EXPECT_EQ(form("Frm6").pictureBox("Picture1").backColor(), host::RGB(0, 64, 128));
    EXPECT_EQ(look(), (Look{"board_unlit", kSilver, ""}));
    moveOnDesk(300, 450);
    EXPECT_EQ(looks, (std::vector<Look>{{"board_lit", kRed, ""}, {"board_unlit", kSilver, ""}}));
    EXPECT_EQ(host->yields(), std::uint64_t(kSimulationPause + 2));
    EXPECT_EQ(sprite(), (std::array<float, 4>{300, 450, 660, 662}));
    host::Form& f = form("Frm6");
    EXPECT_EQ(f.line("Line1").y1(), 450);
    EXPECT_EQ(f.line("Line2").y2(), 450);
    // The cable's free ends never move.
    EXPECT_EQ(f.line("Line1").y2(), -1248);
    EXPECT_EQ(f.line("Line2").y1(), -1236);
    EXPECT_FALSE(module().DelayRunning);
}

TEST_F(DeskTest, PageSixAMoveDuringThePauseFollowsAtOnceWithoutRestartingThePause)
{
    open(6);
    std::vector<Look> duringNested;
    inject = [&](std::uint64_t n) {
        if (n == 5000)
            moveOnDesk(900, 100);
        if (n == 5001) // the nested call's single yield
            duringNested.push_back(look());
        if (n == 9000) {
            EXPECT_EQ(look(), (Look{"board_unlit", kSilver, ""})); // idle while the first pause runs out
        }
    };
    moveOnDesk(300, 450);
    EXPECT_EQ(duringNested, (std::vector<Look>{{"board_lit", kRed, ""}}));
    EXPECT_EQ(host->yields(), std::uint64_t(kSimulationPause + 4));
    EXPECT_EQ(sprite(), (std::array<float, 4>{900, 100, 1260, 1262}));
    EXPECT_EQ(looks.back(), (Look{"board_unlit", kSilver, ""}));
}

TEST_F(DeskTest, AnyCoordinateIsTakenAsItComes)
{
    open(6);
    module().DelayRunning = true; // skip the pause: only the placement matters here
    const std::array<std::pair<float, float>, 4> points{{{-5000, -7}, {99999, 40000}, {1e6f, -1e6f}, {16777217.0f, 3e38f}}};
    for (const auto& [x, y] : points) {
        // No pointer reaches these: straight to the handler, as a program may call it.
        form("Frm6").raiseEvent(host::Event::MouseMove, "Picture1", -1, host::MouseArgs{.x = x, .y = y});
        EXPECT_EQ(sprite(), (std::array<float, 4>{x, y, x + 360.0f, x + 362.0f}));
        form("Frm6").grabImage(); // painting a sprite far away must be harmless
    }
}

TEST_F(DeskTest, PageEightPlaysItsPhasesInOrder)
{
    open(8);
    EXPECT_EQ(look(), (Look{"board_unlit", kSilver, "mb_plain"}));
    std::array<float, 4> atFirstYield{};
    inject = [&](std::uint64_t n) {
        if (n == 1)
            atFirstYield = sprite();
    };
    moveOnDesk(600, 300);
    EXPECT_EQ(looks, (std::vector<Look>{{"board_lit", kRed, "mb_plain"},
                                        {"board_lit", kRed, "mb_serial"},
                                        {"board_unlit", kRed, "mb_bus"},
                                        {"board_unlit", kSilver, "mb_plain"}}));
    EXPECT_EQ(host->yields(), std::uint64_t(2 * kSimulationPause + 3));
    // The sprite moves only after one yield of the lit look at its old place.
    EXPECT_EQ(atFirstYield[0], 1464);
    EXPECT_EQ(sprite(), (std::array<float, 4>{600, 300, 960, 962}));
    host::Form& f = form("Frm8");
    EXPECT_EQ(f.line("Line1").y1(), 0); // upper ends on the desk's top edge
    EXPECT_EQ(f.line("Line2").y2(), 0);
    EXPECT_EQ(f.line("Line1").x1(), 1848);
    EXPECT_EQ(f.line("Line2").x2(), 1836);
    EXPECT_EQ(f.line("Line1").y2(), 300);
}

struct NestedCase {
    const char* name;
    std::uint64_t at;           // the yield at which the second move arrives
    bool firstPauseHeldThen;    // which flags the nested call finds set
    bool secondPauseHeldThen;
};

TEST_F(DeskTest, PageEightAMoveDuringEitherPauseRunsOnlyThePauseThatIsFree)
{
    const std::array<NestedCase, 2> cases{{
        {"during the first pause", 100, true, false},
        {"during the second pause", kSimulationPause + 100, false, true},
    }};
    for (const NestedCase& c : cases) {
        makeProgram(120);
        open(8);
        std::array<bool, 2> flagsMidway{};
        inject = [&](std::uint64_t n) {
            if (n == c.at) {
                EXPECT_EQ(module().DelayRunning, c.firstPauseHeldThen) << c.name;
                EXPECT_EQ(module().DelayRunning2, c.secondPauseHeldThen) << c.name;
                moveOnDesk(50, 60);
            }
            if (n == c.at + 1000)
                flagsMidway = {module().DelayRunning, module().DelayRunning2};
        };
        moveOnDesk(600, 300);
        // Each call runs one pause of each kind that was free when it got there.
        EXPECT_EQ(host->yields(), std::uint64_t(3 * kSimulationPause + 6)) << c.name;
        EXPECT_EQ(flagsMidway, (std::array<bool, 2>{true, true})) << c.name;
        EXPECT_FALSE(module().DelayRunning || module().DelayRunning2);
        EXPECT_EQ(look(), (Look{"board_unlit", kSilver, "mb_plain"}));
    }
}

TEST_F(DeskTest, ThePauseFlagIsSharedBetweenPagesSixAndEight)
{
    open(6);
    form("Frm8").Load(); // as a reference from page 6 would
    std::uint64_t nestedStart = 0, nestedEnd = 0;
    inject = [&](std::uint64_t n) {
        if (n == 100) {
            nestedStart = n;
            moveOnDesk(10, 10, "Frm8"); // page 8's handler while page 6's pause runs
            nestedEnd = host->yields();
        }
    };
    moveOnDesk(300, 450);
    EXPECT_EQ(nestedEnd - nestedStart, std::uint64_t(kSimulationPause + 3)); // its first pause skipped
}

struct LeaveCase {
    int page;
    const char* button;
    std::uint64_t at;
};

TEST_F(DeskTest, LeavingDuringAPauseStopsTheHandlerReleasesTheFlagsAndTheNextVisitPausesAgain)
{
    const std::array<LeaveCase, 4> cases{{
        {6, "ImgFor", 100},
        {6, "ImgBack", kSimulationPause + 1},
        {8, "ImgBack", 100},
        {8, "ImgBack", kSimulationPause + 500},
    }};
    for (const LeaveCase& c : cases) {
        makeProgram(120);
        open(c.page);
        inject = [&](std::uint64_t n) {
            if (n == c.at)
                click(m_page, c.button);
        };
        moveOnDesk(300, 450);
        EXPECT_EQ(host->yields(), c.at) << c.page << " " << c.button;
        EXPECT_FALSE(form(m_page).isLoaded());
        EXPECT_FALSE(module().DelayRunning);
        EXPECT_FALSE(module().DelayRunning2);
        // Back on the page, a move pauses again in full.
        inject = nullptr;
        const std::string other = module().CurrentForm->name();
        click(other, std::string(c.button) == "ImgFor" ? "ImgBack" : "ImgFor");
        ASSERT_TRUE(form(m_page).isVisible());
        const std::uint64_t before = host->yields();
        moveOnDesk(300, 450);
        EXPECT_EQ(host->yields() - before, std::uint64_t(c.page == 6 ? kSimulationPause + 2 : 2 * kSimulationPause + 3));
    }
}

TEST_F(DeskTest, ExitYesDuringAPauseEndsTheProgramAtOnce)
{
    open(6);
    desktop.answers = {host::mb::Yes};
    inject = [&](std::uint64_t n) {
        if (n == 200)
            click("Frm6", "ImgExit");
    };
    moveOnDesk(300, 450);
    EXPECT_EQ(desktop.ends, 1);
    EXPECT_EQ(host->yields(), 200u);
    EXPECT_EQ(shownWindows(), std::vector<std::string>{});
    EXPECT_FALSE(module().DelayRunning);
}

// Counts the moves a widget makes.
class Moves : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Move;
        return false;
    }
};

// The sprite goes to the pointer in one step, not along x and then along y: on X every
// move of a widget is a copy on the server's side, paid on each move of the pointer.
TEST_F(DeskTest, TheMouseGoesToThePointerInOneStepOnBothPages)
{
    for (int page : {6, 8}) {
        SCOPED_TRACE(page);
        open(page);
        module().DelayRunning = module().DelayRunning2 = true;
        QWidget* sprite = form(m_page).pictureBox("Picmouse").widget();
        ASSERT_TRUE(sprite);
        Moves moves;
        sprite->installEventFilter(&moves);
        moveOnDesk(660, 340);
        moveOnDesk(600, 300); // up and left: the mouse that went to the last point is not in the way
        // Where it is already: no move at all. (The pointer there lies on the mouse, which
        // takes it: the handler is called as a program may call it.)
        form(m_page).raiseEvent(host::Event::MouseMove, "Picture1", -1, host::MouseArgs{.x = 600, .y = 300});
        EXPECT_EQ(moves.count, 2);
        EXPECT_EQ(sprite->pos(), form(m_page).pictureBox("Picmouse").pixelRect().topLeft().toPoint());
        sprite->removeEventFilter(&moves);
        module().DelayRunning = module().DelayRunning2 = false;
    }
}

// What a move shows comes from the page's hidden holders: those pictures render once the
// page is up and the event loop is idle, so the first move does not stop in the middle of
// a pause to render one (3 to 4 ms for page 8's boards, in which no event was delivered).
TEST_F(DeskTest, ThePicturesAMoveShowsAreRenderedOnceThePageIsUp)
{
    const qreal ratio = host->devicePixelRatio();
    const std::array<const char*, 4> held{"board_lit", "mb_serial", "mb_bus", "board_unlit"};
    for (const char* asset : held)
        if (host::Picture::fromAsset(asset).prepared(ratio))
            GTEST_SKIP() << asset << " was rendered by an earlier test: this one needs a process of its own, as ctest gives it";
    open(8);
    for (int pass = 0; pass < 10; ++pass) // the idle passes of the event loop
        QCoreApplication::processEvents();
    host::Form& f = form("Frm8");
    int hidden = 0;
    for (const auto& c : f.controls())
        if (!c->visible() && !host::pictureOf(*c).isNull()) {
            ++hidden;
            EXPECT_TRUE(host::pictureOf(*c).prepared(ratio)) << c->id().toStdString();
        }
    EXPECT_EQ(hidden, 5); // two mouse sprites, three boards
    for (const char* asset : held)
        EXPECT_TRUE(host::Picture::fromAsset(asset).prepared(ratio)) << asset;
    // The first move takes them as they are.
    moveOnDesk(600, 300);
    EXPECT_EQ(looks.back(), (Look{"board_unlit", kSilver, "mb_plain"}));
}

TEST_F(DeskTest, MovesOverTheSpriteGoToTheSpriteAndTouchNothing)
{
    open(6);
    move("Frm6", "Picmouse");
    EXPECT_EQ(host->yields(), 0u);
    EXPECT_EQ(sprite()[0], 1464);
    // Moves over the desk never touch the page's buttons.
    move("Frm6", "ImgFor");
    module().DelayRunning = true;
    moveOnDesk(1, 1);
    EXPECT_EQ(pictureOf(form("Frm6"), "ImgFor"), "btn_for_lit");
}

// What a screen reader hears as a move runs: each phase as the screen shows it, then where
// the mouse rests (announcements a second apart are the queue's own test).
TEST_F(DeskTest, TheDesksSayEachPhaseAndWhereTheMouseRests)
{
    struct Case {
        int page;
        float x, y; // the pointer, twips on the desk
        std::vector<QString> heard;
    };
    const std::array<Case, 2> cases{{
        {6, 600, 480, {"Signal on the cable.", "At rest on the left, near the top."}},
        {8, 1680, 144,
         {"Signal on the cable.", "Data at the mouse port.", "Data on the system bus.",
          "At rest in the middle, near the top."}},
    }};
    for (const Case& c : cases) {
        makeProgram(120);
        open(c.page);
        host::Form& page = form(m_page);
        host::testing::setAnnouncementGap(page, 0);
        EXPECT_TRUE(page.lastAnnouncement().isEmpty()); // the look at load is not news
        std::vector<QString> heard;
        inject = [&](std::uint64_t) {
            if (const QString now = page.lastAnnouncement(); !now.isEmpty() && (heard.empty() || heard.back() != now))
                heard.push_back(now);
        };
        moveOnDesk(c.x, c.y);
        inject(0);
        EXPECT_EQ(heard, c.heard) << "page " << c.page;
        inject = nullptr;
    }
}

// Where the mouse rests, in words, by where the pointer left it on page 6's desk (278 by
// 275 pixels inside its border at 120 dpi; the mouse is 60 by 91).
TEST_F(DeskTest, WhereTheMouseRestsIsSaidInThirdsOfTheDeskAndAtItsEdges)
{
    open(6);
    host::Form& page = form("Frm6");
    host::testing::setAnnouncementGap(page, 0);
    const float px = page.twipsPerPixel();
    struct Place {
        float x, y; // pixels
        const char* said;
    };
    // From the bottom right up to the top left: the mouse that went to a point lies right
    // of and below it, out of the next one's way.
    for (const Place& p : std::array<Place, 5>{{
             {230, 200, "At rest at the right edge, at the bottom edge."},
             {190, 150, "At rest on the right, near the bottom."},
             {110, 90, "At rest in the middle, halfway down."},
             {10, 10, "At rest on the left, near the top."},
             {0, 0, "At rest at the left edge, at the top edge."},
         }}) {
        moveOnDesk(p.x * px, p.y * px);
        EXPECT_EQ(page.lastAnnouncement(), p.said) << p.x << "," << p.y;
    }
}

} // namespace

// The cable on the screen: smooth where it slants, and on page 8, where the cable in the
// desk meets the fixed line above its top edge, stepping aside only by what their stored
// places differ in whole pixels of the layout (the desk's border less 12 twips: a pixel in
// either layout), at any ratio and zoom as at a ratio of 1: no rounding of the desk's
// widget adds to it.
class CableOnScreen : public DeskTest {
protected:
    // The columns of the cable's grey and silver in a row of the window's grab.
    static std::pair<int, int> cableIn(const QImage& grab, int row, int from, int to)
    {
        std::pair<int, int> span{to, from};
        for (int x = from; x <= to; ++x)
            if (isCable(grab.pixel(x, row)))
                span = {std::min(span.first, x), std::max(span.second, x)};
        return span;
    }
    static bool isCable(QRgb v)
    {
        const int r = qRed(v), g = qGreen(v), b = qBlue(v);
        return std::max({r, g, b}) - std::min({r, g, b}) < 24 && r > 96 && r < 224;
    }
};

TEST_F(CableOnScreen, OnPageEightTheCableMeetsTheLineAboveTheDeskAsStoredAndSlantsSmoothly)
{
    for (int dpi : {96, 120}) {
        SCOPED_TRACE(dpi);
        makeProgram(dpi);
        open(8);
        host::Form& page = form("Frm8");
        QImage grab = page.grabImage().convertToFormat(QImage::Format_ARGB32);
        const qreal dpr = grab.devicePixelRatio(), ratio = dpr * page.zoom();
        const host::PictureBox& box = page.pictureBox("Picture1");
        const QRectF desk = box.pixelRect();
        const int top = int(std::round(desk.top() * dpr));
        const int outer = int(std::round(page.line("Line5").pixelRect().left() * dpr));
        const int from = outer - int(12 * ratio), to = outer + int(12 * ratio);
        const auto above = cableIn(grab, top - int(3 * ratio), from, to);
        const auto below = cableIn(grab, top + int(3 * ratio), from, to);
        ASSERT_LE(above.first, above.second) << "no cable above the desk";
        ASSERT_LE(below.first, below.second) << "no cable inside the desk";
        EXPECT_EQ(above.second - above.first, below.second - below.first) << "the cable changes its width at the edge";
        const float perPixel = page.twipsPerPixel();
        const int stored = int(std::lround((box.left() + page.line("Line1").x2()) / perPixel + box.borderWidth())) -
                           int(std::lround(page.line("Line5").x1() / perPixel));
        EXPECT_NEAR(below.first - above.first, stored * ratio, 1)
            << "at the desk's edge: " << above.first << ".." << above.second << " above, " << below.first << ".."
            << below.second << " below; stored " << stored << " pixels of the layout apart";

        // Moved to the desk's far side the cable slants: its edges blend into the desk.
        move("Frm8", "Picture1", -1, 3000, 1500);
        grab = page.grabImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb blue = qRgb(0, 0x40, 0x80);
        int blends = 0, cable = 0;
        for (int y = top + int(10 * ratio); y < top + int(40 * ratio); ++y)
            for (int x = int(desk.left() * dpr) + int(2 * ratio); x < int(desk.right() * dpr) - int(2 * ratio); ++x) {
                const QRgb v = grab.pixel(x, y);
                cable += isCable(v);
                blends += !isCable(v) && v != blue && qBlue(v) > qRed(v) && qRed(v) > 8;
            }
        EXPECT_GT(cable, 0) << "no cable on the desk";
        EXPECT_GT(blends, 0) << "the slanting cable is stair-stepped: no pixel between cable and desk";
    }
}
