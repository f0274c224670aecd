#include "host/font_set.h"

#include <QFont>
#include <QGuiApplication>
#include <fontconfig/fontconfig.h>
#include <set>
#include <vector>
#include <string>
#include <thread>
#include <utility>

namespace host {

namespace {

struct FontSet {
    FcConfig* desktop = nullptr; // the desktop's configuration with every font it has
    FcConfig* chosen = nullptr; // the same rules, only the fonts added below
    std::set<std::pair<std::string, int>> faces; // file and face index of each added font
};

FontSet* g_set = nullptr;
std::thread* g_finding = nullptr;

std::string fileOf(FcPattern* font, int* index)
{
    FcChar8* file = nullptr;
    *index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, index);
    return FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch ? reinterpret_cast<const char*>(file) : "";
}

// A copy that owns all its values: a pattern read from fontconfig's caches holds their
// character set by reference, which would keep every cache mapped for the whole run.
FcPattern* ownCopy(FcPattern* font)
{
    FcPattern* copy = FcPatternDuplicate(font);
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch) {
        FcCharSet* owned = FcCharSetCreate();
        FcCharSetMerge(owned, chars, nullptr);
        FcPatternDel(copy, FC_CHARSET);
        FcPatternAddCharSet(copy, FC_CHARSET, owned);
        FcCharSetDestroy(owned);
    }
    return copy;
}

void add(FontSet& set, FcPattern* font)
{
    int index = 0;
    std::string file = fileOf(font, &index);
    if (file.empty() || !set.faces.emplace(std::move(file), index).second)
        return;
    FcFontSetAdd(FcConfigGetFonts(set.chosen, FcSetSystem), ownCopy(font));
}

// What fontconfig makes of a family name, as the toolkit asks it.
FcPattern* request(FcConfig* config, const char* family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// Every face of the family fontconfig matches to the name: the toolkit picks the weight and
// style among them as it would among all the desktop's fonts.
void addFamily(FontSet& set, const char* family)
{
    FcPattern* pattern = request(set.desktop, family);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(set.desktop, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* matched = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch) {
        FcFontSet* all = FcConfigGetFonts(set.desktop, FcSetSystem);
        for (int i = 0; all && i < all->nfont; ++i) {
            FcChar8* name = nullptr;
            for (int n = 0; FcPatternGetString(all->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
                if (FcStrCmpIgnoreCase(name, matched) == 0) {
                    add(set, all->fonts[i]);
                    break;
                }
        }
    }
    if (match)
        FcPatternDestroy(match);
}

// The fonts that, in fontconfig's order for the family, each cover characters none before
// them does: the toolkit falls back to the first that has a character, and the first font
// of the full order that has it is always among these.
void addFallbacks(FontSet& set, const char* family)
{
    FcPattern* pattern = request(set.desktop, family);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(set.desktop, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    for (int i = 0; sorted && i < sorted->nfont; ++i)
        add(set, sorted->fonts[i]);
    if (sorted)
        FcFontSetDestroy(sorted);
}

// The desktop's configuration file (FONTCONFIG_FILE's, else the system's), read as
// fontconfig reads it, with its directories of fonts dropped again.
FcConfig* rulesWithoutFonts()
{
    FcConfig* config = FcConfigCreate();
    if (!config || !FcConfigParseAndLoad(config, nullptr, FcTrue)
        || !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>("<fontconfig><reset-dirs/></fontconfig>"),
                                           FcTrue)
        || !FcConfigBuildFonts(config)) {
        if (config)
            FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

FontSet* find(const std::vector<const char*>& families)
{
    auto* set = new FontSet;
    set->desktop = FcInitLoadConfigAndFonts();
    if (!set->desktop) {
        delete set;
        return nullptr;
    }
    // At once, as FcInit would: until the set is complete, anything that asks fontconfig
    // (the toolkit opening the display) finds the desktop's loaded rather than loads it.
    FcConfigSetCurrent(set->desktop);
    set->chosen = rulesWithoutFonts();
    if (!set->chosen) {
        FcConfigDestroy(set->desktop);
        delete set;
        return nullptr;
    }
    for (const char* family : families)
        addFamily(*set, family);
    // The desktop's default face, which the message box and the print dialog draw with
    // where the theme names none, and what covers the characters the families lack. One
    // order serves them all (each sort of a desktop's fonts takes 2 ms or more).
    addFamily(*set, "sans-serif");
    addFallbacks(*set, "sans-serif");
    return set;
}

} // namespace

void startFontSet(std::span<const char* const> families)
{
    g_finding = new std::thread([wanted = std::vector<const char*>(families.begin(), families.end())] {
        g_set = find(wanted);
    });
}

void useFontSet()
{
    if (!g_finding)
        return;
    g_finding->join();
    delete g_finding;
    g_finding = nullptr;
    if (!g_set)
        return;
    // The family the desktop theme gives the message box and the print dialog; the
    // toolkit's own name for sans-serif, where the theme names none, is in already.
    const QString family = QGuiApplication::font().family();
    if (family != QLatin1String("Sans Serif"))
        addFamily(*g_set, family.toUtf8().constData());
    // The current configuration holds its own reference, and lets the desktop's go.
    FcConfigSetCurrent(g_set->chosen);
    FcConfigDestroy(g_set->chosen);
    FcConfigDestroy(g_set->desktop);
    delete g_set;
    g_set = nullptr;
}

} // namespace host
