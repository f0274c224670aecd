// The desktop's message box, drawn inside the program's window over the window that asked
// and centred on it, keeping the pointer, the keyboard and the desktop's close request to
// itself, answered by its keys.
#include "host/desktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window of the program that asks; it counts the presses that reach it.
class Asking : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class DialogsInTheWindow : public testing::Test {
protected:
    void SetUp() override
    {
        top.resize(800, 600);
        // The program's window is black where no window covers it.
        QPalette black;
        black.setColor(QPalette::Window, Qt::black);
        top.setPalette(black);
        asking = new Asking(&top);
        asking->setGeometry(420, 300, 300, 200); // away from the middle of the program's window
        asking->setFocusPolicy(Qt::StrongFocus);
        top.show();
        QApplication::setActiveWindow(&top);
        asking->setFocus();
    }

    int ask() { return desktop->messageBox(QStringLiteral("Exit?"), host::mb::YesNo | host::mb::Question, QStringLiteral("Vantrel"), asking); }

    QWidget top;
    Asking* asking = nullptr;
    std::unique_ptr<host::Desktop> desktop = host::makeQtDesktop();
};

TEST_F(DialogsInTheWindow, TheMessageBoxLiesCentredOnTheWindowThatAskedAndKeepsThePointerAndTheKeys)
{
    bool seen = false;
    QTimer::singleShot(0, &top, [&] {
        auto* box = top.findChild<QMessageBox*>();
        if (!box) {
            ADD_FAILURE() << "no message box in the program's window";
            return;
        }
        seen = true;
        EXPECT_FALSE(box->isWindow());
        // In the desktop's colours, its words readable, not on the program's black.
        EXPECT_EQ(box->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
        EXPECT_EQ(box->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
        EXPECT_EQ(box->accessibleName(), QStringLiteral("Vantrel"));
        const QPoint centre = box->geometry().center(), asked = asking->geometry().center();
        EXPECT_LE(std::abs(centre.x() - asked.x()), 3);
        EXPECT_LE(std::abs(centre.y() - asked.y()), 30) << "beyond its title bar's half height";
        // The keyboard is on its default button, and Tab goes round inside it.
        EXPECT_EQ(QApplication::focusWidget(), box->defaultButton());
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_TRUE(box->isAncestorOf(QApplication::focusWidget())) << "the focus left the dialog by " << key;
        }
        // A press on the window that asked reaches nothing there.
        const QPoint on = asking->geometry().topLeft() + QPoint(5, 5);
        QWidget* under = top.childAt(on);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&top, on));
        EXPECT_EQ(asking->presses, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(ask(), host::mb::No);
    EXPECT_TRUE(seen);
    EXPECT_EQ(top.findChild<QMessageBox*>(), nullptr);
    // And nothing is left over the window.
    EXPECT_EQ(top.childAt(asking->geometry().center()), asking);
}

TEST_F(DialogsInTheWindow, ReturnAnswersYesAndTheDesktopsCloseRequestOrTheWindowThatAskedGoingCancels)
{
    QTimer::singleShot(0, &top, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    EXPECT_EQ(ask(), host::mb::Yes);

    // Alt+F4 through a window manager reaches the program's window, not the dialog in it.
    bool closed = true;
    QTimer::singleShot(0, &top, [&] { closed = top.close(); });
    EXPECT_EQ(ask(), host::mb::No);
    EXPECT_FALSE(closed) << "the program's window closed under the dialog";
    EXPECT_TRUE(top.isVisible());

    QTimer::singleShot(0, &top, [this] {
        delete asking;
        asking = nullptr;
    });
    EXPECT_EQ(ask(), host::mb::No);
    EXPECT_EQ(top.findChild<QMessageBox*>(), nullptr);
}

} // namespace
