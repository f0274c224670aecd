#include "host/control_widgets.h"

#include "host/focus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace host {

NoticeWidget::NoticeWidget(QWidget* window) : QWidget(window), m_note(new QWidget(this))
{
    // Nothing to see and nothing to point at: a pixel in the window's corner.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    m_note->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_note->setGeometry(0, 0, 1, 1);
    m_note->hide();
}

void NoticeWidget::say(const QString& text)
{
    m_text = text;
    m_note->hide();
    m_note->show();
}

TextBoxWidget::TextBoxWidget(QWidget* parent) : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame); // its container draws the border on the pixel grid
    setReadOnly(true);
    setTabChangesFocus(true);
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // A caret that the keys move by character, word and line, so that a screen reader can
    // read the text again line by line or spell a word; nothing can be typed.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextBoxWidget::mouseMoveEvent(QMouseEvent* event)
{
    QTextEdit::mouseMoveEvent(event);
    event->accept(); // the window beneath must not see moves over the text
}

void TextBoxWidget::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    if (parentWidget())
        parentWidget()->update(); // its ring is the container's to paint
}

void TextBoxWidget::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    if (parentWidget())
        parentWidget()->update();
}

ButtonWidget::ButtonWidget(Form& form, QWidget* parent) : QPushButton(parent), m_form(form) { setMouseTracking(true); }

QSize ButtonWidget::faceFor(const Picture& picture) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize face = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).size();
    const QSize own = picture.size() * m_form.zoom();
    return own.scaled(own.boundedTo(face), Qt::KeepAspectRatio);
}

void ButtonWidget::showPicture(const Picture& picture)
{
    const QSize size = faceFor(picture);
    if (picture == m_picture && icon().isNull() == picture.isNull() && iconSize() == size)
        return;
    m_picture = picture;
    setIcon(picture.isNull() ? QIcon() : picture.icon());
    setIconSize(size);
}

void ButtonWidget::keyPressEvent(QKeyEvent* event)
{
    // Space is the push button's own; Return presses it too, as on any desktop's dialogs,
    // and in the same way: down on its way down, clicked on its way up.
    if (event->key() == Qt::Key_Return && isActivation(event)) {
        if (!event->isAutoRepeat())
            setDown(true);
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ButtonWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return && !event->isAutoRepeat() && isDown()) {
        setDown(false);
        click();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void ButtonWidget::paintEvent(QPaintEvent*)
{
    // The style's own focus frame would lie over the picture; the ring outside shows it.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (icon().isNull())
        return;
    // The picture in the middle of the button (the style's contents lie off centre on a
    // small button), pressed in a little while the button is down.
    QRect at(QPoint((width() - iconSize().width()) / 2, (height() - iconSize().height()) / 2), iconSize());
    if (isDown())
        at.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                     style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    icon().paint(&painter, at, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void ButtonWidget::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    if (parentWidget())
        parentWidget()->update(withFocusRing(geometry(), m_form.zoom()));
}

void ButtonWidget::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    if (parentWidget())
        parentWidget()->update(withFocusRing(geometry(), m_form.zoom()));
}

void ButtonWidget::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    event->accept();
}

} // namespace host
