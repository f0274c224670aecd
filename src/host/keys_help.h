// The keys of the program, listed over the window in front: F1 opens it in every window,
// and Escape, F1 or a click closes it. Screen readers read it as a dialog named "Keys".
// Its one button switches reading aloud.
#pragma once

#include <QFrame>
#include <QPushButton>
#include <QString>

#include <functional>
#include <vector>

namespace host {

struct KeyHelp {
    QString keys; // "Alt+Right, Alt+Left"
    QString does; // "Next and previous page"
};

struct ReadAloudSwitch {
    bool on = false;
    std::function<bool()> toggle; // switches; returns whether it is on now
};

class KeysHelp : public QFrame {
public:
    // closed: called once it has hidden itself; it is deleted from the event loop.
    KeysHelp(QWidget* stage, const std::vector<KeyHelp>& keys, qreal zoom, std::function<void()> closed,
             ReadAloudSwitch readAloud = {});
    // Centred over the stage, in front, with the keyboard.
    void open();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override; // its frame, in the program's purple

private:
    void close();
    void showReadAloud(bool on);
    std::function<void()> m_closed;
    ReadAloudSwitch m_readAloud;
    QPushButton* m_readAloudButton = nullptr;
    int m_border = 2;
};

} // namespace host
