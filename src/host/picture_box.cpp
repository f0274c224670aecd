#include "host/picture_box.h"

#include <QPainter>

namespace host {

void PictureBox::paintBorder(QPainter& painter, QRect outer, int ring) const
{
    // A sunken single border, as the desktop draws it.
    painter.fillRect(outer, background());
    paintFrameRing(painter, outer, ring, QColor(128, 128, 128), QColor(255, 255, 255));
    paintFrameRing(painter, outer, ring, QColor(64, 64, 64), QColor(212, 208, 200));
}

void PictureBox::makeWidget(ControlWidgets& widgets) { setWidget(widgets.makeContainer(*this)); }

} // namespace host
