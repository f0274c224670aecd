// What a screen reader finds: only the windows that are shown, each named by its title; in
// them, in reading order, headings, text, pictures with words, buttons with their keys.
#include "host/stage.h"
#include "host/form_widget.h"
#include "host/testing.h"
#include "resources/picture_texts.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <array>
#include <tuple>

namespace {

// One accessible child as the tests compare it: its role and its Name and Description texts, read
// from the interface when the child is collected.
struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
};

// Fixture helpers that turn a form of the running program into Qt accessibility interfaces and
// flatten one level of their children for comparison.
class AccessibilityTest : public ProgramTest {
protected:
    // Looks the form up by name and asks Qt for the interface of its top widget; the tests then
    // walk that window's children.
    QAccessibleInterface* window(const std::string& name)
    {
        return QAccessible::queryAccessibleInterface(form(name).widget());
    }

    // Only direct children, in the order Qt reports them, which the tests treat as reading order.
    // A null parent gives an empty list, and a null child is skipped, so the result can be shorter
    // than childCount.
    static std::vector<Node> children(QAccessibleInterface* parent)
    {
        std::vector<Node> nodes;
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (QAccessibleInterface* c = parent->child(i))
                nodes.push_back({c->role(), c->text(QAccessible::Name), c->text(QAccessible::Description)});
        return nodes;
    }

    // Exact match on the Name text among direct children only, first match wins; a null parent or
    // no match gives nullptr, which the tests assert on before use.
    static QAccessibleInterface* named(QAccessibleInterface* parent, const QString& name)
    {
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (QAccessibleInterface* c = parent->child(i); c && c->text(QAccessible::Name) == name)
                return c;
        return nullptr;
    }

    // Drops role and description so a list of windows can be compared by title alone.
    static std::vector<QString> names(const std::vector<Node>& nodes)
    {
        std::vector<QString> out;
        for (const Node& n : nodes)
            out.push_back(n.name);
        return out;
    }
};

// The stage lists top-level windows: a hidden one is absent, and the front window comes first.
TEST_F(AccessibilityTest, OnlyTheWindowsThatAreShownAreInTheTreeTheOneInFrontFirst)
{
    start();
    QAccessibleInterface* stage = QAccessible::queryAccessibleInterface(&host->stage());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->text(QAccessible::Name), "Vantrel");
    // The title window is loaded, hidden, from the start: it is not there.
    EXPECT_EQ(names(children(stage)), std::vector<QString>{"Vantrel Demo"});
    // Clicking the splash window opens the splash, its Command1 opens the menu, and the menu's
    // first Command1 opens the Orvane preview in front of it.
    click("Form1", host::kWindow);
    click("Form2", "Command1");
    click("Form3", "Command1", 0);
    // The preview comes before the menu because it is in front.
    EXPECT_EQ(names(children(stage)), (std::vector<QString>{"Orvane Screen", "Vantrel Demo Menu"}));
    // Clicking the preview closes it, leaving only the menu.
    click("Form5", host::kWindow);
    EXPECT_EQ(names(children(stage)), std::vector<QString>{"Vantrel Demo Menu"});
    EXPECT_EQ(stage->child(0)->role(), QAccessible::Window);
}

TEST_F(AccessibilityTest, TheMenuButtonsAreNamedByTheirCaptionsAndTheAddressIsALink)
{
    start();
    click("Form1", host::kWindow);
    click("Form2", "Command1");
    // Children of the menu window in reading order, reduced below to role and name.
    const std::vector<Node> menu = children(window("Form3"));
    std::vector<std::pair<QAccessible::Role, QString>> seen;
    for (const Node& n : menu)
        seen.emplace_back(n.role, n.name);
    // Reading order: the column of buttons, then the address named with its order line.
    const std::vector<std::pair<QAccessible::Role, QString>> expected{
        {QAccessible::Button, "Orvane Screen"},
        {QAccessible::Button, "Vantrel Main Screen"},
        {QAccessible::Button, "Mouse Program"},
        {QAccessible::Button, "Exit Vantrel Demo"},
        {QAccessible::Link, "Order now from www.tellisande.example"},
    };
    EXPECT_EQ(seen, expected);
    QAccessibleInterface* link = named(window("Form3"), "Order now from www.tellisande.example");
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->actionInterface(), nullptr);
    // The press only posts the click, so the events must be processed before the desktop stub can
    // record the command that opens the address.
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop.commands, std::vector<QString>{"explorer http://www.tellisande.example/"});
}

TEST_F(AccessibilityTest, APageSaysItsHeadingTextPicturesCounterAndButtonsWithTheirKeys)
{
    // Opens page 7 directly, without going through the menu.
    openPage(7);
    const std::vector<Node> page = children(window("Frm7"));
    std::vector<std::pair<QAccessible::Role, QString>> seen;
    for (const Node& n : page)
        seen.emplace_back(n.role, n.name);
    const std::vector<std::pair<QAccessible::Role, QString>> expected{
        {QAccessible::Heading, "The Mouse and Motherboard"},
        {QAccessible::EditableText, "Page text"}, // in the row of the picture, and left of it
        {QAccessible::Graphic, "Motherboard"},
        {QAccessible::Button, "Previous page"},
        {QAccessible::Button, "Exit"},
        {QAccessible::Button, "Next page"},
        {QAccessible::StaticText, "Page 7 of 8"},
        {QAccessible::Button, "Print this page"},
    };
    EXPECT_EQ(seen, expected);
    // The third child is the picture; its description is the text kept for that asset in the
    // picture table.
    EXPECT_EQ(page[2].description, QString::fromUtf8(resources::pictureText("motherboard_labelled")->description));
    QAccessibleInterface* next = named(window("Frm7"), "Next page");
    ASSERT_NE(next->actionInterface(), nullptr);
    // The key that the tooltip gives, where screen readers read a control's accelerator:
    // the third part of its binding.
    EXPECT_EQ(next->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              (QStringList{"", "", "Alt+Right"}));
    QAccessibleInterface* exit = named(window("Frm7"), "Exit");
    EXPECT_EQ(exit->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              (QStringList{"", "", "Esc"}));
    QAccessibleInterface* text = named(window("Frm7"), "Page text");
    EXPECT_TRUE(text->state().readOnly);
    // The text interface, read from character 0 to characterCount, gives the whole text of the
    // page's Rtb1 box.
    EXPECT_EQ(text->textInterface()->text(0, text->textInterface()->characterCount()),
              form("Frm7").textBox("Rtb1").text());
}

// A window that comes in front gives the focus to its first control, which says first what
// the window holds; once the focus moves on, each control says only its own words.
TEST_F(AccessibilityTest, AWindowInFrontSaysWhatItHoldsWithTheControlThatHasTheFocus)
{
    struct Arrival {
        std::string window;
        QString focused;  // its accessible name
        QString summary;  // what it says first
    };
    const std::array<Arrival, 4> arrivals{{
        {"Frm7", "The Mouse and Motherboard",
         "Inside the computer the I/O controller reads the signals coming from the mouse, and the operating "
         "system turns them into a new position for the pointer."},
        {"Frm1", "Introduction", "The mouse is designed to move the pointer on screen."},
        {"frmk0", "Start", "This is one of 27 programs you get with the full version of Vantrel"},
        {"Form3", "Orvane Screen", "Two previews of the full edition, the Mouse Program and the way out, each a button."},
    }};
    for (const Arrival& a : arrivals) {
        // A fresh program for each arrival, so no window is left over from the one before.
        makeProgram(120);
        if (a.window.starts_with("Frm")) {
            // Turns the last character of a page window's name into its number, e.g. "Frm7" gives
            // 7; this holds only for one-digit pages.
            openPage(a.window.back() - '0');
        } else {
            start();
            click("Form1", host::kWindow);
            // The title window is shown directly; for the menu, the splash's Command1 is clicked.
            a.window == "frmk0" ? form("frmk0").Show() : click("Form2", "Command1");
        }
        // Activating the stage and focusing its front window moves the focus to that window's
        // first control, which is what the test then reads.
        QApplication::setActiveWindow(&host->stage());
        host->stage().focusFront();
        QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        ASSERT_NE(focus, nullptr) << a.window;
        EXPECT_EQ(focus->text(QAccessible::Name), a.focused) << a.window;
        // The focused control's description starts with the window's summary, while the window's
        // own description equals the summary exactly.
        EXPECT_TRUE(focus->text(QAccessible::Description).startsWith(a.summary))
            << a.window << ": " << focus->text(QAccessible::Description).toStdString();
        EXPECT_EQ(window(a.window)->text(QAccessible::Description), a.summary) << a.window;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // After one Tab the same interface no longer carries the summary: only the control that
        // has the focus on arrival says it.
        EXPECT_FALSE(focus->text(QAccessible::Description).contains(a.summary)) << a.window;
    }
}

TEST_F(AccessibilityTest, APreviewSaysWhatItShowsAndThatEscapeClosesIt)
{
    start();
    click("Form1", host::kWindow);
    click("Form2", "Command1");
    click("Form3", "Command1", 0);
    const QString said = window("Form5")->text(QAccessible::Description);
    EXPECT_TRUE(said.startsWith(QString::fromUtf8(resources::pictureText("preview_orvane")->description))) << said.toStdString();
    EXPECT_TRUE(said.contains("Vantrel includes Orvane a working simulation")) << said.toStdString();
    EXPECT_TRUE(said.endsWith("Escape closes it.")) << said.toStdString();
}

// What a simulation says reaches a screen reader as a notification shown in the window's
// status bar, named by its words: the one way Orca 43 speaks what Qt 6.4 sends. Showing a
// widget is what makes Qt send its "showing" event (the offscreen platform has no bridge to
// hear it; the end-to-end test hears Orca say it).
TEST_F(AccessibilityTest, WhatASimulationSaysIsANotificationShownInTheWindowsStatusBar)
{
    openPage(4);
    // The gap between announcements is set to zero, so the test sees both notes that one click
    // produces.
    host::testing::setAnnouncementGap(form("Frm4"), 0);
    auto* notice = static_cast<host::FormWidget*>(form("Frm4").widget())->notice();
    // Records, each time the note widget is shown, its role, its parent's role and its name;
    // returning false lets the show event go on as usual.
    struct Shown : QObject {
        std::vector<std::tuple<QAccessible::Role, QAccessible::Role, QString>> seen;
        bool eventFilter(QObject* note, QEvent* event) override
        {
            if (event->type() == QEvent::Show) {
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(note);
                seen.emplace_back(iface->role(), iface->parent()->role(), iface->text(QAccessible::Name));
            }
            return false;
        }
    } shown;
    notice->note()->installEventFilter(&shown);
    // Clicking the ball, index 3 of Imgballmain, runs the animation that says the two lines
    // expected below.
    click("Frm4", "Imgballmain", 3);
    using Seen = std::tuple<QAccessible::Role, QAccessible::Role, QString>;
    EXPECT_EQ(shown.seen, (std::vector<Seen>{
                              {QAccessible::Notification, QAccessible::StatusBar,
                               "The ball turns; a slot lets the light through to the sensor."},
                              {QAccessible::Notification, QAccessible::StatusBar, "The ball has stopped."},
                          }));
    // The status bar holds the last of it, at the end of the window's reading order.
    const std::vector<Node> page = children(window("Frm4"));
    // The status bar keeps the last note as its name, and it is the window's last child.
    EXPECT_EQ(page.back().role, QAccessible::StatusBar);
    EXPECT_EQ(page.back().name, "The ball has stopped.");
}

TEST_F(AccessibilityTest, APressReturnsAtOnceAndTheClickThenRunsAsARealOne)
{
    openPage(4);
    QAccessibleInterface* ball = named(window("Frm4"), "Mouse ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->role(), QAccessible::Button);
    EXPECT_TRUE(ball->text(QAccessible::Description).contains("Press Space or Return"));
    std::vector<QString> frames;
    // Called whenever the host yields; it records a frame only when the ball's picture has
    // changed, so the count is of distinct pictures.
    host::testing::setYieldHook(*host, [&](std::uint64_t) {
        if (frames.empty() || frames.back() != pictureOf(form("Frm4"), "Imgballmain", 3))
            frames.push_back(pictureOf(form("Frm4"), "Imgballmain", 3));
    });
    ball->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press queues the click, so no yield has happened yet.
    EXPECT_TRUE(frames.empty()); // nothing has run yet: the press only asked
    QCoreApplication::processEvents();
    EXPECT_EQ(frames.size(), 60u); // then the whole animation, as a click plays it
    // Clears the hook so later yields record nothing into frames.
    host::testing::setYieldHook(*host, nullptr);

    QAccessibleInterface* next = named(window("Frm4"), "Next page");
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Turning the page also waits for the event loop: right after the press page 4 is still
    // loaded, and only afterwards is page 5 shown and page 4 unloaded.
    EXPECT_TRUE(form("Frm4").isLoaded());
    QCoreApplication::processEvents();
    EXPECT_TRUE(form("Frm5").isVisible());
    EXPECT_FALSE(form("Frm4").isLoaded());
}

TEST_F(AccessibilityTest, PicturesThatOnlyDecorateAndTheCounterPartsAreNotSaidTwice)
{
    // The first, a middle and the last page, where the set of page buttons differs.
    for (int n : {1, 6, 8}) {
        makeProgram(120);
        openPage(n);
        const std::vector<Node> page = children(window("Frm" + std::to_string(n)));
        for (const Node& node : page) {
            // A decorative picture or a separate part of the counter would show up as an empty,
            // "of", "Rule" or "Plate" node.
            EXPECT_FALSE(node.name.isEmpty()) << "page " << n << ": a control without a name";
            EXPECT_NE(node.name, "of") << "page " << n;
            EXPECT_NE(node.name, "Rule") << "page " << n;
            EXPECT_NE(node.name, "Plate") << "page " << n;
        }
        // Previous exists only after page 1 and Next only before page 8.
        EXPECT_EQ(named(window("Frm" + std::to_string(n)), "Previous page") != nullptr, n > 1);
        EXPECT_EQ(named(window("Frm" + std::to_string(n)), "Next page") != nullptr, n < 8);
    }
}

TEST_F(AccessibilityTest, EveryPictureHasWordsAndOnlyTheDecorationsGoUnsaid)
{
    for (const char* asset : {"mouse_top", "board_lit", "mb_bus", "movement_vertical", "splash"}) {
        const resources::PictureText* text = resources::pictureText(asset);
        ASSERT_NE(text, nullptr) << asset;
        EXPECT_FALSE(text->decorative) << asset;
        // The size is in bytes of the UTF-8 text; more than 30 rules out a placeholder of a word
        // or two.
        EXPECT_GT(std::string_view(text->description).size(), 30u) << asset;
    }
    // Decorations are flagged in the picture table itself, which is what keeps them out of the
    // tree on the pages above.
    for (const char* asset : {"page_rule", "plate", "dots", "title_rule"})
        EXPECT_TRUE(resources::pictureText(asset)->decorative) << asset;
}

} // namespace
