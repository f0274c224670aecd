// The Orvane preview shows its picture at the picture's own size in a window that is lower
// than the picture and a little narrower; the blurb label lies over the picture's right part.
#include "host/picture.h"
#include "support/fixture.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <cmath>

namespace {

class OrvanePreviewTest : public ProgramTest {};

// Nothing that matters may fall where the window cuts the picture off (only its rim lies
// there), and the blurb must read on a plain ground.
TEST_F(OrvanePreviewTest, WhatTheWindowCutsOffAndWhatLiesUnderTheBlurbIsPlainGround)
{
    const QImage picture = host::Picture::fromAsset("preview_orvane").image(1.0);
    // The ground under the blurb is a purple of its own, so that the window's edge shows on
    // the backdrop; its rim runs along the edges and across the rows the window may cut.
    const QRgb ground = picture.pixel(picture.width() - 60, 200);
    const QRgb rim = picture.pixel(picture.width() - 1, picture.height() - 1);
    EXPECT_NE(ground, qRgb(0x6F, 0x51, 0xA6)) << "the preview's ground is the backdrop's purple";
    EXPECT_NE(rim, ground);
    for (int dpi : {96, 120}) {
        makeProgram(dpi);
        start();
        host::Form& preview = form("Form5");
        preview.Show();
        const QRect window(0, 0, preview.widget()->width(), preview.widget()->height());
        ASSERT_LT(window.height(), picture.height()) << dpi << " dpi";

        const host::Control& blurb = preview.label("Label1");
        const double twipsPerPixel = 1440.0 / dpi;
        const QRect underBlurb(int(std::floor(blurb.left() / twipsPerPixel)), int(std::floor(blurb.top() / twipsPerPixel)),
                               int(std::ceil(blurb.width() / twipsPerPixel)), int(std::ceil(blurb.height() / twipsPerPixel)));
        ASSERT_TRUE(window.contains(underBlurb)) << dpi << " dpi";

        int unplain = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QPoint p(x, y);
                // What the window cuts off and the rows just above the cut: the rim, whole
                // wherever the cut falls.
                if (!window.contains(p) || y >= window.height() - 2)
                    unplain += picture.pixel(p) != rim;
                else if (underBlurb.contains(p))
                    unplain += picture.pixel(p) != ground;
            }
        EXPECT_EQ(unplain, 0) << dpi << " dpi";
    }
}

} // namespace
