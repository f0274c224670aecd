// Every kind of control. A kind is a unit of its own: its header here, its line in Kinds
// below and in the Kind enumeration of the layouts.
#pragma once

#include "host/image.h"
#include "host/label.h"
#include "host/line.h"
#include "host/picture_box.h"
#include "host/picture_button.h"
#include "host/picture_list.h"
#include "host/print_dialog.h"
#include "host/text_box.h"
#include "host/timer.h"

namespace host {

template <class... K> struct KindList {};
// In the order of the Kind enumeration (which kinds.cpp checks).
using Kinds = KindList<Image, Label, Line, PictureBox, TextBox, PictureButton, Timer, PictureList, PrintDialog>;

} // namespace host
