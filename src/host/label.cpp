/*
 * Builds a label from its stored colour and caption, optionally sized to its text, and paints it
 * top-aligned in its rectangle.
 */
#include "host/label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace host {

Label::Label(ControlOwner& owner, const StoredControl& stored)
    : Control(owner, stored), m_fore(colourFromHex(stored.foreColour)),
      m_caption(stored.caption ? QString::fromUtf8(stored.caption) : QString())
{
    if (stored.autoSize) {
        const QSizeF text = QFontMetricsF(font()).size(Qt::TextSingleLine, m_caption);
        // The single-line text size is rounded up to whole pixels, then turned into twips: 40.3
        // pixels at 15 twips per pixel gives 41 × 15 = 615.
        resizeQuietly(float(std::ceil(text.width()) * owner.twipsPerPixel()),
                      float(std::ceil(text.height()) * owner.twipsPerPixel()));
    }
}

void Label::paint(QPainter& painter) const
{
    const QRectF r = pixelRect();
    // A transparent label draws only its text over what lies beneath.
    if (!stored().transparent)
        painter.fillRect(r, background());
    painter.setFont(shownFont());
    painter.setPen(m_fore);
    int flags = Qt::AlignTop;
    flags |= stored().align == Align::Center ? Qt::AlignHCenter
             : stored().align == Align::Right ? Qt::AlignRight
                                              : Qt::AlignLeft;
    if (stored().wordWrap)
        flags |= Qt::TextWordWrap;
    painter.drawText(r, flags, m_caption);
}

} // namespace host
