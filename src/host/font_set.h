// The fonts the program draws with, and only those. The toolkit lists every font
// fontconfig knows when it first lays out text, and a desktop has thousands: that took
// more time and memory at start than everything else the splash needs. So the families
// the program names are found with the desktop's whole font configuration, and then a
// configuration with the same rules (hinting, smoothing, aliases) but only those fonts,
// the desktop's default face and the faces that fall back for characters they lack is the
// one fontconfig, and so the toolkit, uses.
#pragma once

#include <span>

namespace host {

// Starts finding the fonts, on a thread of its own, before the application object exists:
// every face of the family fontconfig matches to each name (for a family that is not
// installed, the desktop's substitute, as ever), of the family it matches to sans-serif,
// and the fonts that cover, in fontconfig's order for sans-serif, the characters those lack.
void startFontSet(std::span<const char* const> families);

// Once the application object exists, before any text is laid out: adds the family of the
// application's font (the desktop theme's) and makes the set the current configuration.
// Without a started set it does nothing.
void useFontSet();

} // namespace host
