/*
 * Keeps the box's text and repaints its painted bounds on each change. It draws a white fill
 * inside a black ring and passes the text to its widget, if it has one.
 */
#include "host/text_box.h"

#include <QPainter>

namespace host {

void TextBox::setText(const QString& text)
{
    m_text = text;
    changed(paintedBounds());
}

void TextBox::paintBorder(QPainter& painter, QRect outer, int ring) const
{
    painter.fillRect(outer, Qt::white);
    paintFrameRing(painter, outer, ring, Qt::black, Qt::black);
}

void TextBox::showOn(ControlWidgets& widgets) const
{
    if (widget())
        widgets.showText(*widget(), m_text);
}

} // namespace host
