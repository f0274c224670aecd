/*
 * A list of the program's keys, framed and laid over the stage at the zoom of the moment. It is
 * built hidden, then opened centred on the stage with the focus. Escape, F1 or a press on it
 * closes it, and once closed it deletes itself and calls back. A button for the read-aloud switch
 * appears only when a toggle is given.
 */
#include "host/keys_help.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <cmath>

namespace host {

namespace {

// The program's look: black text on white, framed in its purple.
QFont fontAt(const char* family, qreal points, bool bold, qreal zoom)
{
    // The host registers substitutes for these family names, so they resolve to fonts the desktop
    // has.
    QFont font(QString::fromUtf8(family));
    font.setPointSizeF(points * zoom);
    font.setBold(bold);
    return font;
}

} // namespace

KeysHelp::KeysHelp(QWidget* stage, const std::vector<KeyHelp>& keys, qreal zoom, std::function<void()> closed,
                   ReadAloudSwitch readAloud)
    : QFrame(stage), m_closed(std::move(closed)), m_readAloud(std::move(readAloud))
{
    setObjectName(QStringLiteral("KeysHelp"));
    setAccessibleName(QStringLiteral("Keys"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::white);
    look.setColor(QPalette::WindowText, Qt::black);
    setPalette(look);
    // Never thinner than one pixel: at zoom 0.2, 2 × 0.2 rounds to 0 and becomes 1.
    m_border = std::max(1, int(std::lround(2 * zoom)));
    auto* grid = new QGridLayout(this);
    const int space = int(std::lround(10 * zoom));
    // At zoom 1.5, space is 15: margins are 30 at the sides and bottom and 15 at the top.
    grid->setContentsMargins(space * 2, space, space * 2, space * 2);
    grid->setHorizontalSpacing(space * 2);
    // Integer halving: a space of 15 gives rows 7 pixels apart.
    grid->setVerticalSpacing(space / 2);
    auto* title = new QLabel(QStringLiteral("Keys"), this);
    title->setFont(fontAt("Times New Roman", 12, false, zoom));
    grid->addWidget(title, 0, 0, 1, 2, Qt::AlignHCenter);
    int row = 1;
    for (const KeyHelp& k : keys) {
        auto* keysLabel = new QLabel(k.keys, this);
        keysLabel->setFont(fontAt("MS Sans Serif", 8.25, true, zoom));
        auto* doesLabel = new QLabel(k.does, this);
        doesLabel->setFont(fontAt("MS Sans Serif", 8.25, false, zoom));
        grid->addWidget(keysLabel, row, 0, Qt::AlignTop);
        grid->addWidget(doesLabel, row, 1, Qt::AlignTop);
        ++row;
    }
    if (m_readAloud.toggle) {
        m_readAloudButton = new QPushButton(this);
        m_readAloudButton->setObjectName(QStringLiteral("ReadAloud"));
        m_readAloudButton->setCheckable(true);
        m_readAloudButton->setFont(fontAt("MS Sans Serif", 8.25, false, zoom));
        showReadAloud(m_readAloud.on);
        // The switch says whether it took: without a voice it stays off.
        QObject::connect(m_readAloudButton, &QPushButton::clicked, this,
                         [this] { showReadAloud(m_readAloud.toggle()); });
        // The post-increment keeps the closing line below the button.
        grid->addWidget(m_readAloudButton, row++, 0, 1, 2, Qt::AlignLeft);
    }
    auto* closing = new QLabel(QStringLiteral("Escape, F1 or a click closes this list."), this);
    closing->setFont(fontAt("MS Sans Serif", 8.25, false, zoom));
    grid->addWidget(closing, row, 0, 1, 2);
    hide();
}

void KeysHelp::showReadAloud(bool on)
{
    m_readAloudButton->setChecked(on);
    m_readAloudButton->setText(on ? QStringLiteral("Read aloud: on (F9)") : QStringLiteral("Read aloud: off (F9)"));
}

void KeysHelp::open()
{
    // Fits the frame to its layout first, so the centring uses the final size: a 300-pixel-wide
    // list on an 800-pixel stage sits at x = 250.
    adjustSize();
    const QWidget* stage = parentWidget();
    move((stage->width() - width()) / 2, (stage->height() - height()) / 2);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void KeysHelp::close()
{
    // deleteLater waits for the event loop, so the callback below still runs with this object
    // alive.
    hide();
    deleteLater();
    if (m_closed)
        m_closed();
}

void KeysHelp::keyPressEvent(QKeyEvent* event)
{
    // Only unmodified keys close it; any others go on to the frame.
    if ((event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1) && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::NoModifier && m_readAloudButton) {
        m_readAloudButton->click();
        return;
    }
    QFrame::keyPressEvent(event);
}

void KeysHelp::mousePressEvent(QMouseEvent*) { close(); }

void KeysHelp::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QColor purple(0x6F, 0x51, 0xA6);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), m_border), purple);
    // QRect::bottom() is top + height − 1, hence the + 1: at height 100 and border 2, the strip
    // covers rows 98 and 99.
    painter.fillRect(QRect(r.left(), r.bottom() - m_border + 1, r.width(), m_border), purple);
    painter.fillRect(QRect(r.left(), r.top(), m_border, r.height()), purple);
    painter.fillRect(QRect(r.right() - m_border + 1, r.top(), m_border, r.height()), purple);
}

} // namespace host
