// Reading aloud in the desktop's voice: off at the start and then never reaching the
// voice; on, each window read from its title through its text, sentence by sentence under
// a highlight, the pictures pointed at or focused, and the simulations' changes, each newer
// text cutting the older off; never what a screen reader already says.
#include "host/keys_help.h"
#include "host/qt_voice.h"
#include "host/read_aloud.h"
#include "host/stage.h"
#include "host/testing.h"
#include "host/text_box.h"
#include "support/fixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

using Ranges = std::vector<std::pair<int, int>>;

QStringList sentences(const QString& text)
{
    QStringList out;
    for (const auto& [from, length] : host::sentencesOf(text))
        out.push_back(text.mid(from, length));
    return out;
}

TEST(Sentences, EndAtStopsBeforeSpacesCapitalsOrTheEndAndAtLineBreaks)
{
    EXPECT_EQ(sentences(QStringLiteral("  One two.  Three?Four!  ")),
              (QStringList{QStringLiteral("One two."), QStringLiteral("Three?"), QStringLiteral("Four!")}));
    // Text joined without a space after its full stop, and a quotation closed after one.
    EXPECT_EQ(sentences(QStringLiteral("It clicks.The ball \"turns.\" Then")),
              (QStringList{QStringLiteral("It clicks."), QStringLiteral("The ball \"turns.\""), QStringLiteral("Then")}));
    // Numbers, file names and lower-case run-ons stay whole; a line break always ends.
    EXPECT_EQ(sentences(QStringLiteral("About 1.5 mm on www.example.org now\nNext line")),
              (QStringList{QStringLiteral("About 1.5 mm on www.example.org now"), QStringLiteral("Next line")}));
    EXPECT_TRUE(host::sentencesOf(QStringLiteral(" \n ")).empty());
    // The places are the text's own, for the highlight.
    EXPECT_EQ(host::sentencesOf(QStringLiteral("A b. C")), (Ranges{{0, 4}, {5, 1}}));
}

// The speech service's state changes come late: a text cut off while it was spoken still
// reports its start and its stop after the next one was said, and only the end of the
// text said last ends it.
TEST(UtteranceEnd, OnlyTheEndOfTheTextSaidLastEndsIt)
{
    host::UtteranceEnd plain;
    plain.said(false);
    EXPECT_FALSE(plain.changed(true));
    EXPECT_TRUE(plain.changed(false));
    EXPECT_FALSE(plain.changed(false)); // once

    // Cut off while spoken, its start not yet delivered: its start and stop are not the new one's.
    host::UtteranceEnd cut;
    cut.said(false);
    cut.said(true);
    EXPECT_FALSE(cut.changed(true));
    EXPECT_FALSE(cut.changed(false));
    EXPECT_FALSE(cut.changed(true));
    EXPECT_TRUE(cut.changed(false));

    // Cut off before it began: no change of its own comes.
    host::UtteranceEnd early;
    early.said(false);
    early.said(false);
    EXPECT_FALSE(early.changed(true));
    EXPECT_TRUE(early.changed(false));

    // Stopped: nothing ends, not even what comes late.
    host::UtteranceEnd stopped;
    stopped.said(false);
    EXPECT_FALSE(stopped.changed(true));
    stopped.stopped(true);
    EXPECT_FALSE(stopped.changed(false));
    EXPECT_FALSE(stopped.changed(true));
    EXPECT_FALSE(stopped.changed(false));
}

class ReadAloudTest : public ProgramTest {
protected:
    ScriptedVoice& voice() { return desktop.speech; }
    void activate()
    {
        QApplication::setActiveWindow(&host->stage());
        host->stage().focusFront();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the keyboard";
        QTest::keyClick(focus, k, modifiers);
    }
    QTextEdit* body(const char* window)
    {
        for (const auto& c : form(window).controls())
            if (auto* box = qobject_cast<QTextEdit*>(c->widget()))
                return box;
        return nullptr;
    }
    // The sentences of a window's text, as read.
    QStringList bodySentences(const char* window)
    {
        const QString text = body(window)->toPlainText();
        QStringList out;
        for (const auto& [from, length] : host::sentencesOf(text))
            out.push_back(text.mid(from, length).simplified());
        return out;
    }
    // The text under the highlight, empty when there is none.
    QString highlighted(const char* window)
    {
        const auto marks = body(window)->extraSelections();
        return marks.isEmpty() ? QString() : marks.front().cursor.selectedText().simplified();
    }
    // Page 6 in front with the keyboard, its changes said without their gap.
    host::Form& pageSix()
    {
        openPage(6);
        activate();
        host::Form& page = form("Frm6");
        host::testing::setAnnouncementGap(page, 0);
        return page;
    }
    QStringList said() const { return QStringList(desktop.speech.said.begin(), desktop.speech.said.end()); }
    // The pointer rests at a point of the window (its client area's pixels): the toolkit
    // asks the widget there for its tooltip.
    void rest(const char* window, QPoint at)
    {
        QWidget* w = form(window).widget();
        const QPoint global = w->mapToGlobal(at);
        QWidget* target = QApplication::widgetAt(global);
        ASSERT_NE(target, nullptr);
        QHelpEvent help(QEvent::ToolTip, target->mapFromGlobal(global), global);
        QApplication::sendEvent(target, &help);
    }
};

// Off, nothing reaches the voice whatever happens; the keys' list offers the switch.
TEST_F(ReadAloudTest, OffItNeverReachesTheVoice)
{
    host::Form& page = pageSix();
    move("Frm6", "Picture1", -1, 600, 480);
    ASSERT_FALSE(page.lastAnnouncement().isEmpty());
    key(Qt::Key_Tab);
    key(Qt::Key_Control, Qt::ControlModifier);
    key(Qt::Key_Up, Qt::ControlModifier);
    rest("Frm6", QPoint(20, 20));
    key(Qt::Key_F1);
    host::KeysHelp* help = host->stage().keysHelp();
    ASSERT_NE(help, nullptr);
    auto* button = help->findChild<QPushButton*>(QStringLiteral("ReadAloud"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Read aloud: off (F9)");
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(desktop.voiceReached, 0);
    EXPECT_TRUE(voice().said.empty());
}

// F9 says it is on and reads the page: its title, then its text a sentence at a time, each
// under the highlight while it is said, the next when the voice has said it to its end.
TEST_F(ReadAloudTest, FNineReadsThePageSentenceBySentenceUnderAHighlight)
{
    openPage(2);
    activate();
    key(Qt::Key_F9);
    const QStringList text = bodySentences("Frm2");
    ASSERT_GE(text.size(), 3);
    EXPECT_EQ(said(), (QStringList{"Read aloud on."}));
    EXPECT_TRUE(highlighted("Frm2").isEmpty());
    voice().finish();
    EXPECT_EQ(said().back(), QStringLiteral("15. Mouse \u2013 Mouse Switches (page 2 of 8)"));
    for (const QString& sentence : text) {
        voice().finish();
        EXPECT_EQ(said().back(), sentence);
        EXPECT_EQ(highlighted("Frm2"), sentence);
    }
    voice().finish();
    EXPECT_EQ(said().size(), text.size() + 2); // nothing more
    EXPECT_TRUE(highlighted("Frm2").isEmpty());
    // The highlight lies under black text, in the program's pale lavender.
    EXPECT_EQ(host::ReadAloud::highlight(), QColor(0xBB, 0xA2, 0xCE));

    // The next page cuts this one off and reads itself.
    voice().said.clear();
    key(Qt::Key_Right, Qt::AltModifier);
    ASSERT_TRUE(form("Frm3").isVisible());
    EXPECT_EQ(said(), (QStringList{form("Frm3").widget()->windowTitle()}));
    voice().finish();
    EXPECT_EQ(said().back(), bodySentences("Frm3").front());
    EXPECT_EQ(highlighted("Frm3"), bodySentences("Frm3").front());
}

// A simulation's change cuts off what is being read and is said at once; the reading does
// not come back after it. Ctrl silences the voice at once.
TEST_F(ReadAloudTest, AChangeCutsOffTheReadingAndCtrlStopsTheVoice)
{
    host::Form& page = pageSix();
    key(Qt::Key_F9);
    voice().finish(); // "Read aloud on."
    voice().finish(); // the title
    ASSERT_EQ(highlighted("Frm6"), bodySentences("Frm6").front());
    move("Frm6", "Picture1", -1, 600, 480);
    ASSERT_FALSE(page.lastAnnouncement().isEmpty());
    EXPECT_EQ(said().back(), page.lastAnnouncement());
    EXPECT_TRUE(highlighted("Frm6").isEmpty());
    const std::size_t count = voice().said.size();
    voice().finish();
    EXPECT_EQ(voice().said.size(), count);

    // Tab to the text reads it again from the start; Ctrl stops it.
    const int stops = voice().stops;
    for (int i = 0; i < 6 && !qobject_cast<QTextEdit*>(QApplication::focusWidget()); ++i)
        key(Qt::Key_Tab);
    ASSERT_TRUE(qobject_cast<QTextEdit*>(QApplication::focusWidget()));
    EXPECT_EQ(said().back(), bodySentences("Frm6").front());
    key(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(voice().stops, stops + 1);
    EXPECT_FALSE(voice().speaking());
    EXPECT_TRUE(highlighted("Frm6").isEmpty());
}

// A dialog's question is not cut off by what the window behind it says meanwhile.
TEST_F(ReadAloudTest, WhileADialogIsOpenTheWindowBehindIsNotHeard)
{
    host::Form& page = pageSix();
    key(Qt::Key_F9);
    QMessageBox box(page.widget());
    box.setText(QStringLiteral("Exit Mouse program?"));
    QStringList whileOpen;
    QTimer::singleShot(0, &box, [&] {
        QCoreApplication::processEvents(); // the box says itself as it takes the keyboard
        voice().said.clear();
        move("Frm6", "Picture1", -1, 600, 480);
        whileOpen = said();
        box.accept();
    });
    box.exec();
    const QString behind = page.lastAnnouncement();
    EXPECT_FALSE(behind.isEmpty());
    EXPECT_TRUE(whileOpen.isEmpty()) << whileOpen.join(" | ").toStdString();
    QCoreApplication::processEvents();
    move("Frm6", "Picture1", -1, 2400, 2400);
    ASSERT_NE(page.lastAnnouncement(), behind);
    EXPECT_EQ(said().back(), page.lastAnnouncement());
}

// Ctrl+Up and Ctrl+Down step the pace; a sentence being read starts again at it, and the
// ends of the range are said.
TEST_F(ReadAloudTest, CtrlUpAndDownChangeThePace)
{
    openPage(2);
    activate();
    key(Qt::Key_F9);
    voice().finish();
    voice().finish();
    const QString first = bodySentences("Frm2").front();
    ASSERT_EQ(said().back(), first);
    key(Qt::Key_Up, Qt::ControlModifier);
    // Its Ctrl stopped the voice; the sentence is read again at the new pace.
    EXPECT_DOUBLE_EQ(voice().rate, 0.25);
    EXPECT_EQ(said().back(), first);
    EXPECT_EQ(said()[said().size() - 2], first);
    EXPECT_EQ(highlighted("Frm2"), first);
    voice().finish();
    EXPECT_EQ(said().back(), bodySentences("Frm2")[1]);
    key(Qt::Key_Control, Qt::ControlModifier); // stopped, and then anything else said
    rest("Frm2", form("Frm2").control("Image2").pixelRect().center().toPoint());
    for (int i = 0; i < 6; ++i) // 0.25 down to -1, and once more
        key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(voice().rate, -1);
    EXPECT_EQ(said().back(), "Slowest.");
    EXPECT_EQ(said()[said().size() - 2], "Slower.");
}

// Pointing at a picture, or giving it the keyboard, says its words (a screen reader's
// name and description); pointing at it again says nothing more.
TEST_F(ReadAloudTest, PicturesPointedAtOrFocusedSayTheirWords)
{
    openPage(2);
    activate();
    key(Qt::Key_F9);
    const host::Control& image = form("Frm2").control("Image2");
    const QPoint middle = image.pixelRect().center().toPoint();
    rest("Frm2", middle);
    const QString words = said().back();
    EXPECT_TRUE(words.startsWith(form("Frm2").accessibleName(image))) << words.toStdString();
    EXPECT_GT(words.size(), form("Frm2").accessibleName(image).size() + 10) << "no description";
    const std::size_t count = voice().said.size();
    rest("Frm2", middle);
    EXPECT_EQ(voice().said.size(), count);

    voice().said.clear();
    image.proxy()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(said(), (QStringList{words}));
}

// With a screen reader speaking, the reader says the windows, the pictures and the
// changes; reading aloud only reads the text, under its highlight, and what it says of
// itself goes to the reader.
TEST_F(ReadAloudTest, WithAScreenReaderItReadsOnlyTheText)
{
    desktop.screenReader = true;
    host::Form& page = pageSix();
    key(Qt::Key_F9);
    EXPECT_TRUE(page.lastAnnouncement().startsWith("Read aloud on. A screen reader is running"));
    EXPECT_EQ(said(), (QStringList{bodySentences("Frm6").front()}));
    EXPECT_EQ(highlighted("Frm6"), bodySentences("Frm6").front());
    voice().said.clear();
    move("Frm6", "Picture1", -1, 600, 480);
    rest("Frm6", form("Frm6").control("Picture1").pixelRect().center().toPoint());
    form("Frm6").control("Picture1").focusWidget()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(said().isEmpty()) << said().join(" | ").toStdString();
    // The text, given the keyboard, is read from the sentence of its caret.
    body("Frm6")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(said(), (QStringList{bodySentences("Frm6").front()}));
    voice().said.clear();
    key(Qt::Key_F9);
    EXPECT_EQ(page.lastAnnouncement(), "Read aloud off.");
    EXPECT_TRUE(said().isEmpty());
}

// No speech service: one message that says what to install, and it stays off. It says so
// on the switch in the keys' list too.
TEST_F(ReadAloudTest, WithoutAVoiceOneMessageAndItStaysOff)
{
    voice().fault = QStringLiteral("Connection to speech-dispatcher failed");
    openPage(2);
    activate();
    key(Qt::Key_F1);
    auto* button = host->stage().keysHelp()->findChild<QPushButton*>(QStringLiteral("ReadAloud"));
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].prompt.contains("speech-dispatcher and espeak-ng"));
    EXPECT_TRUE(desktop.messages[0].prompt.contains("Connection to speech-dispatcher failed"));
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(button->text(), "Read aloud: off (F9)");
    EXPECT_FALSE(host->readAloud().on());
    EXPECT_TRUE(voice().said.empty());

    // With the service back, the switch turns it on and F9 in the list turns it off.
    voice().fault.clear();
    button->click();
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(button->text(), "Read aloud: on (F9)");
    EXPECT_EQ(said().front(), "Read aloud on.");
    QTest::keyClick(host->stage().keysHelp(), Qt::Key_F9);
    EXPECT_FALSE(host->readAloud().on());
    EXPECT_EQ(said().back(), "Read aloud off.");
}

} // namespace
