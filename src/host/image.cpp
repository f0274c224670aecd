/*
 * Paints the picture from its pixel rectangle's top-left corner, at the control's zoom.
 */
#include "host/image.h"

namespace host {

void Image::paint(QPainter& painter) const { picture().draw(painter, pixelRect().topLeft(), zoom()); }

} // namespace host
