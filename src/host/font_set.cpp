#include "host/font_set.h"

#include <QFont>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace host {

namespace {

using Face = std::pair<std::string, int>; // file and face index

struct FontSet {
    FcConfig* desktop = nullptr; // the desktop's configuration with every font it has
    FcConfig* chosen = nullptr; // the same rules, only the fonts added below
    std::set<Face> faces; // each added font
    std::vector<std::string> families; // those the program draws with
    std::string theme; // the desktop theme's family, where it names one
    std::string memory; // where the set is remembered between runs; empty: nowhere
    std::string key; // what the fonts found depend on: the configuration and the font folders
    bool remembered = false;
};

FontSet* g_set = nullptr;
std::thread* g_finding = nullptr;

std::string text(const FcChar8* value) { return value ? reinterpret_cast<const char*>(value) : ""; }

Face faceOf(FcPattern* font)
{
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return {FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch ? text(file) : "", index};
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
    Face face = faceOf(font);
    if (face.first.empty() || !set.faces.insert(std::move(face)).second)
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

// A file's or folder's identity for the key: its path, modification time and size.
void stamp(std::string& key, const std::string& path)
{
    struct stat info {};
    key += path;
    if (stat(path.c_str(), &info) == 0)
        key += ' ' + std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec) + ' '
               + std::to_string(info.st_size);
    key += '\n';
}

// Every folder under a font folder: adding or removing a font changes its folder's time.
void stampFolders(std::string& key, const std::string& folder, int depth)
{
    stamp(key, folder);
    DIR* dir = depth < 16 ? opendir(folder.c_str()) : nullptr;
    if (!dir)
        return;
    std::vector<std::string> below;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + '/' + name;
        struct stat info {};
        if (entry->d_type == DT_DIR
            || ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) && stat(path.c_str(), &info) == 0
                && S_ISDIR(info.st_mode)))
            below.push_back(path);
    }
    closedir(dir);
    std::sort(below.begin(), below.end());
    for (const std::string& path : below)
        stampFolders(key, path, depth + 1);
}

void stampList(std::string& key, FcStrList* list, bool folders)
{
    while (FcChar8* path = FcStrListNext(list)) {
        if (folders)
            stampFolders(key, text(path), 0);
        else
            stamp(key, text(path));
    }
    FcStrListDone(list);
}

// What the fonts found depend on: the configuration files and their folders, every font
// folder and the library's version.
std::string keyOf(FcConfig* config)
{
    std::string key = "fontconfig " + std::to_string(FcGetVersion()) + '\n';
    stampList(key, FcConfigGetConfigFiles(config), false);
    stampList(key, FcConfigGetConfigDirs(config), false);
    stampList(key, FcConfigGetFontDirs(config), true);
    return key;
}

// The desktop's configuration file (FONTCONFIG_FILE's, else the system's), read as
// fontconfig reads it, with its directories of fonts dropped again; the key of what it
// names on the way.
FcConfig* rulesWithoutFonts(std::string* key)
{
    FcConfig* config = FcConfigCreate();
    if (!config || !FcConfigParseAndLoad(config, nullptr, FcTrue)) {
        if (config)
            FcConfigDestroy(config);
        return nullptr;
    }
    *key = keyOf(config);
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>("<fontconfig><reset-dirs/></fontconfig>"),
                                        FcTrue)
        || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

// The remembered set: the key's hash, the program's families, the theme's, then one face
// a line: its place among the fonts of its folder's cache, its index and its file.
std::string hashOf(const std::string& key) { return std::to_string(std::hash<std::string>{}(key)); }

std::vector<std::string> lines(const std::string& path)
{
    std::vector<std::string> read;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        read.push_back(line);
    return read;
}

std::string joined(const std::vector<std::string>& families)
{
    std::string all;
    for (const std::string& family : families)
        all += family + '\t';
    return all;
}

// Each folder's cache of fonts, with what to do with its fonts; false when it has none.
template<typename Use>
bool withFolderFonts(FcConfig* config, const std::string& folder, Use use)
{
    FcCache* cache = FcDirCacheLoad(reinterpret_cast<const FcChar8*>(folder.c_str()), config, nullptr);
    FcFontSet* fonts = cache ? FcCacheCopySet(cache) : nullptr;
    const bool used = fonts && use(*fonts);
    if (fonts)
        FcFontSetDestroy(fonts);
    if (cache)
        FcDirCacheUnload(cache);
    return used;
}

std::string folderOf(const std::string& file) { return file.substr(0, file.rfind('/')); }

// Takes the remembered faces from fontconfig's caches of their folders, reading only
// those: false, adding nothing, when the memory is of other fonts or families, or a
// folder's cache is out of date (a font came or went there) or not where it was.
bool recall(FontSet& set)
{
    const std::vector<std::string> read = set.memory.empty() ? std::vector<std::string>{} : lines(set.memory);
    if (read.size() < 4 || read[0] != hashOf(set.key) || read[1] != joined(set.families))
        return false;
    std::map<std::string, std::vector<std::pair<int, Face>>> byFolder;
    for (std::size_t i = 3; i < read.size(); ++i) {
        const std::size_t first = read[i].find('\t');
        const std::size_t second = first == std::string::npos ? first : read[i].find('\t', first + 1);
        if (second == std::string::npos || read[i].find('/', second) == std::string::npos)
            return false;
        Face face{read[i].substr(second + 1), std::atoi(read[i].c_str() + first + 1)};
        byFolder[folderOf(face.first)].emplace_back(std::atoi(read[i].c_str()), std::move(face));
    }
    std::vector<FcPattern*> found;
    for (const auto& [folder, faces] : byFolder)
        if (!withFolderFonts(set.chosen, folder, [&](const FcFontSet& fonts) {
                for (const auto& [place, face] : faces) {
                    if (place < 0 || place >= fonts.nfont || faceOf(fonts.fonts[place]) != face)
                        return false;
                    found.push_back(ownCopy(fonts.fonts[place]));
                }
                return true;
            })) {
            for (FcPattern* font : found)
                FcPatternDestroy(font);
            return false;
        }
    for (FcPattern* font : found) {
        set.faces.insert(faceOf(font));
        FcFontSetAdd(FcConfigGetFonts(set.chosen, FcSetSystem), font);
    }
    set.theme = read[2];
    return true;
}

// Written whole under another name first: a program starting meanwhile reads the old
// memory or the new one, never half of one. Where it cannot be written, or a face is not
// in its folder's cache, the next start finds the fonts again.
void remember(const FontSet& set)
{
    if (set.memory.empty())
        return;
    std::map<std::string, std::set<Face>> byFolder;
    for (const Face& face : set.faces)
        byFolder[folderOf(face.first)].insert(face);
    std::string faces;
    for (auto& [folder, wanted] : byFolder)
        if (!withFolderFonts(set.chosen, folder, [&](const FcFontSet& fonts) {
                for (int i = 0; i < fonts.nfont && !wanted.empty(); ++i) {
                    const Face face = faceOf(fonts.fonts[i]);
                    if (wanted.erase(face))
                        faces += std::to_string(i) + '\t' + std::to_string(face.second) + '\t' + face.first + '\n';
                }
                return wanted.empty();
            }))
            return;
    const std::string folder = folderOf(set.memory);
    for (std::size_t at = 1; (at = folder.find('/', at)) != std::string::npos; ++at)
        mkdir(folder.substr(0, at).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    const std::string partial = set.memory + '.' + std::to_string(getpid());
    {
        std::ofstream out(partial, std::ios::trunc);
        out << hashOf(set.key) << '\n' << joined(set.families) << '\n' << set.theme << '\n' << faces;
        if (!out.flush())
            return static_cast<void>(std::remove(partial.c_str()));
    }
    if (std::rename(partial.c_str(), set.memory.c_str()) != 0)
        std::remove(partial.c_str());
}

void release(FontSet* set)
{
    if (set->chosen)
        FcConfigDestroy(set->chosen);
    if (set->desktop)
        FcConfigDestroy(set->desktop);
    delete set;
}

FontSet* find(const std::vector<std::string>& families, const std::string& memory, bool mayRecall)
{
    auto* set = new FontSet;
    set->families = families;
    set->memory = memory;
    set->chosen = rulesWithoutFonts(&set->key);
    if (!set->chosen) {
        delete set;
        return nullptr;
    }
    if (mayRecall && (set->remembered = recall(*set)))
        return set;
    set->desktop = FcInitLoadConfigAndFonts();
    if (!set->desktop) {
        release(set);
        return nullptr;
    }
    // At once, as FcInit would: until the set is complete, anything that asks fontconfig
    // (the toolkit opening the display) finds the desktop's loaded rather than loads it.
    FcConfigSetCurrent(set->desktop);
    for (const std::string& family : families)
        addFamily(*set, family.c_str());
    // The desktop's default face, which the message box and the print dialog draw with
    // where the theme names none, and what covers the characters the families lack. One
    // order serves them all (each sort of a desktop's fonts takes 2 ms or more).
    addFamily(*set, "sans-serif");
    addFallbacks(*set, "sans-serif");
    return set;
}

FontSetSource use(FontSet* set)
{
    if (!set)
        return FontSetSource::None;
    // The family the desktop theme gives the message box and the print dialog; the
    // toolkit's own name for sans-serif, where the theme names none, is in already.
    const QString family = QGuiApplication::font().family();
    const std::string theme = family == QLatin1String("Sans Serif") ? std::string() : family.toStdString();
    if (set->remembered && set->theme != theme) {
        // Remembered with another theme's font: found again.
        FontSet* again = find(set->families, set->memory, false);
        release(set);
        return use(again);
    }
    if (!set->remembered) {
        set->theme = theme;
        if (!theme.empty())
            addFamily(*set, theme.c_str());
        remember(*set);
    }
    const FontSetSource source = set->remembered ? FontSetSource::Remembered : FontSetSource::Found;
    // The current configuration holds its own reference, and lets the desktop's go.
    FcConfigSetCurrent(set->chosen);
    release(set);
    return source;
}

} // namespace

std::string fontSetMemory()
{
    // One memory for each choice of configuration, as a test or a bench may make one.
    std::string name = "fonts";
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        if (const char* value = std::getenv(variable))
            name = "fonts-" + hashOf(name + variable + '=' + value);
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/')
        return std::string(cache) + "/vantrel/" + name;
    const char* home = std::getenv("HOME");
    return home && *home == '/' ? std::string(home) + "/.cache/vantrel/" + name : std::string();
}

void startFontSet(std::span<const char* const> families, std::string memory)
{
    g_finding = new std::thread([wanted = std::vector<std::string>(families.begin(), families.end()),
                                 memory = std::move(memory)] { g_set = find(wanted, memory, true); });
}

FontSetSource useFontSet()
{
    if (!g_finding)
        return FontSetSource::None;
    g_finding->join();
    delete g_finding;
    g_finding = nullptr;
    FontSet* set = g_set;
    g_set = nullptr;
    return use(set);
}

} // namespace host
