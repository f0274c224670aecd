/*
 * Lays out page 8, the mouse and motherboard simulation, as compile-time data. The page's own
 * controls come first, in front, then the shared frame from pageFrame<8>, then the thick cable
 * lines behind; concat joins them in front-to-back order and pageForm wraps them into the window
 * Frm8.
 */
#include "resources/layouts/layouts.h"
#include "resources/layouts/mouse_desk.h"
#include "resources/layouts/page_frame.h"

namespace resources::layouts {
namespace {

// The motherboard and the thin fixed cable lines lie in front of the frame, the thick
// fixed cable lines behind it. The keyboard reads the left column, the desk and the text
// that explains it, before the motherboard.
constexpr std::array kFront{
    StoredControl{.kind = Kind::PictureBox, .name = kDesk, .left = 372, .top = 816, .width = 3384,
                .height = 2172, .border = true, .tabIndex = 1, .accessibleName = kDeskName,
                .description = kDeskUse},
    kPicmouse,
    kImgmi,
    kImgmon,
    kCableThin,
    kCableThick,
    kDots,
    StoredControl{.kind = Kind::Image, .name = "Imgmb", .left = 4080, .top = 450, .width = 4275,
                .height = 4425, .picture = "mb_plain", .tabIndex = 3,
                .accessibleName = "Motherboard"},
    StoredControl{.kind = Kind::Line, .name = "Line6", .x1 = 2220, .y1 = 648, .x2 = 2220,
                .y2 = 816, .foreColour = kCableSilver},
    StoredControl{.kind = Kind::Line, .name = "Line4", .x1 = 4068, .y1 = 648, .x2 = 2220,
                .y2 = 648, .foreColour = kCableSilver},
    StoredControl{.kind = Kind::Image, .name = "Imgmb1", .left = 7305, .top = 570, .width = 4275,
                .height = 4425, .picture = "mb_plain", .visible = false},
    StoredControl{.kind = Kind::Image, .name = "Imgmb2", .left = 7530, .top = 615, .width = 4275,
                .height = 4425, .picture = "mb_serial", .visible = false},
    StoredControl{.kind = Kind::Image, .name = "Imgmb3", .left = 7440, .top = 690, .width = 4275,
                .height = 4425, .picture = "mb_bus", .visible = false},
};

constexpr std::array kBehind{
    StoredControl{.kind = Kind::Line, .name = "Line3", .x1 = 4068, .y1 = 648, .x2 = 2244,
                .y2 = 648, .foreColour = kCableGrey, .lineWidth = kThickLine},
    StoredControl{.kind = Kind::Line, .name = "Line5", .x1 = 2232, .y1 = 1008, .x2 = 2232,
                .y2 = 648, .foreColour = kCableGrey, .lineWidth = kThickLine},
};

// Replaces the frame's default text box with a shorter one under the desk. Its tab index 2 puts it
// after the desk (1) and before the motherboard (3).
constexpr TextBox kText{.left = 1008, .top = 3012, .width = 2496, .height = 1332, .tabIndex = 2};

// Page 8 has no next button, so the frame has 13 controls and the whole list has 28: 13 in front,
// 13 in the frame and 2 behind.
constexpr auto kControls =
    concat(kFront, pageFrame<8>("Mouse and Motherboard Simulation", kText),
           kBehind);

// Of the frame's 30 small-font moves, page 8 keeps 24. It drops ImgFor's two because there is no
// next page, and Rtb1's four because this is the last page; the dots then add two more.
constexpr auto kSmallFonts = pageSmallFonts<8>(kDotsSmallFonts);

} // namespace

constinit const host::StoredWindow Frm8 = pageForm(
    "Frm8", "15. Mouse \u2013 Mouse and Motherboard Simulation (page 8 of 8)", kControls, kSmallFonts);

} // namespace resources::layouts
