// The fonts the program draws with, and only those. The toolkit lists every font
// fontconfig knows when it first lays out text, and a desktop has thousands: that took
// more time and memory at start than everything else the splash needs. So the families
// the program names are found with the desktop's whole font configuration, and then a
// configuration with the same rules (hinting, smoothing, aliases) but only those fonts,
// the desktop's default face and the faces that fall back for characters they lack is the
// one fontconfig, and so the toolkit, uses. Finding them among thousands takes longer
// than the rest of the start, so the set found is remembered, and taken again from
// fontconfig's caches while neither the configuration nor any font folder changed.
#pragma once

#include <span>
#include <string>

namespace host {

// The file the set is remembered in: in the user's cache folder, one for each fontconfig
// configuration chosen by the environment; empty without a home.
std::string fontSetMemory();

// Starts finding the fonts, on a thread of its own, before the application object exists:
// every face of the family fontconfig matches to each name (for a family that is not
// installed, the desktop's substitute, as ever), of the family it matches to sans-serif,
// and the fonts that cover, in fontconfig's order for sans-serif, the characters those
// lack. A set remembered in the file (none if empty) for the same families, configuration
// and font folders is taken instead.
void startFontSet(std::span<const char* const> families, std::string memory);

enum class FontSetSource { None, Found, Remembered };

// Once the application object exists, before any text is laid out: adds the family of the
// application's font (the desktop theme's), makes the set the current configuration and
// remembers a set found afresh. Says where the set came from; None without a started set
// or when fontconfig has no configuration, and the toolkit then finds its fonts itself.
FontSetSource useFontSet();

} // namespace host
