// The fonts the toolkit sees are only those the program draws with, and each text still
// draws with the very file the desktop's whole font configuration gives it. The test
// program makes the same font set before its application object as the program does.
#include "shell/font_check.h"

#include <QApplication>
#include <QFontDatabase>
#include <QRawFont>
#include <QTextLayout>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <ios>
#include <vector>

namespace {

using shell::kFontFamilies;

// fontconfig with the desktop's configuration and every font it has, as the toolkit saw it
// before the program chose its fonts.
class DesktopFonts {
public:
    DesktopFonts() : m_config(FcInitLoadConfigAndFonts()) {}
    ~DesktopFonts() { FcConfigDestroy(m_config); }
    DesktopFonts(const DesktopFonts&) = delete;
    DesktopFonts& operator=(const DesktopFonts&) = delete;

    // The file fontconfig matches to the family at the weight.
    QString match(const QString& family, int weight) const
    {
        FcPattern* pattern = request(family, weight);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(m_config, pattern, &result);
        FcPatternDestroy(pattern);
        const QString file = fileOf(found);
        if (found)
            FcPatternDestroy(found);
        return file;
    }

    // The first font, in fontconfig's order for the family, that has the character.
    QString firstWith(const QString& family, char32_t character) const
    {
        FcPattern* pattern = request(family, FC_WEIGHT_REGULAR);
        FcResult result = FcResultNoMatch;
        FcFontSet* sorted = FcFontSort(m_config, pattern, FcFalse, nullptr, &result);
        FcPatternDestroy(pattern);
        QString file;
        for (int i = 0; sorted && i < sorted->nfont && file.isEmpty(); ++i) {
            FcCharSet* chars = nullptr;
            if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch
                && FcCharSetHasChar(chars, character))
                file = fileOf(sorted->fonts[i]);
        }
        if (sorted)
            FcFontSetDestroy(sorted);
        return file;
    }

    FcConfig* config() const { return m_config; }

private:
    FcPattern* request(const QString& family, int weight) const
    {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
        FcPatternAddInteger(pattern, FC_WEIGHT, weight);
        FcConfigSubstitute(m_config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        return pattern;
    }

    static QString fileOf(FcPattern* font)
    {
        FcChar8* file = nullptr;
        return font && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch
                   ? QString::fromUtf8(reinterpret_cast<const char*>(file))
                   : QString();
    }

    FcConfig* m_config;
};

// The same face of the same file: a font's header and names tell it apart from any other.
::testing::AssertionResult sameFace(const QRawFont& used, const QString& file)
{
    const QRawFont expected(file, 12);
    if (!used.isValid() || !expected.isValid())
        return ::testing::AssertionFailure() << "no font: " << file.toStdString();
    if (used.fontTable("head") == expected.fontTable("head") && used.fontTable("name") == expected.fontTable("name"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "drawn with " << used.familyName().toStdString() << " "
                                         << used.styleName().toStdString() << ", the desktop gives "
                                         << file.toStdString();
}

// The font the layout draws the text's first character with, fallbacks included.
QRawFont drawnWith(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QRawFont() : runs.first().rawFont();
}

TEST(FontSet, EachFamilyAndWeightDrawsWithTheFileTheDesktopsFontconfigMatches)
{
    const DesktopFonts desktop;
    QStringList families;
    for (const char* family : kFontFamilies)
        families.push_back(QString::fromLatin1(family));
    // The message box's and the print dialog's, as the desktop theme names it.
    families.push_back(QApplication::font().family());
    for (const QString& family : families)
        for (const bool bold : {false, true}) {
            QFont font(family);
            font.setBold(bold);
            const QString file = desktop.match(family, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
            EXPECT_TRUE(sameFace(drawnWith(font, QStringLiteral("Page 8")), file))
                << family.toStdString() << (bold ? " bold" : "");
        }
}

// fontconfig ranks a font lower once an earlier one covers the language, so in the smaller
// set another font that has the character may come first (in serif text a check mark is
// DejaVu Sans's, where the desktop's full order gives DejaVu Math TeX Gyre's): the
// character must still be drawn, by a font that has it.
TEST(FontSet, ACharacterTheFamiliesLackIsDrawnByAFontThatHasIt)
{
    const DesktopFonts desktop;
    int checked = 0;
    // A snowman, a chess king and a check mark: in DejaVu Sans and other fonts, not in Liberation.
    for (const char32_t character : {U'\u2603', U'\u2654', U'\u2713'})
        for (const char* family : kFontFamilies) {
            const QString name = QString::fromLatin1(family);
            const QString file = desktop.firstWith(name, character);
            if (file.isEmpty() || file == desktop.match(name, FC_WEIGHT_REGULAR))
                continue; // no font has it, or the family itself does
            ++checked;
            const QRawFont drawn = drawnWith(QFont(name), QString::fromUcs4(&character, 1));
            EXPECT_TRUE(drawn.supportsCharacter(character) && drawn.familyName() != name)
                << family << " U+" << std::hex << unsigned(character) << ": " << drawn.familyName().toStdString();
        }
    if (checked == 0)
        GTEST_SKIP() << "no installed font has a character the families lack";
}

// How the desktop's rules say to draw a family: hinting, smoothing, subpixel order.
std::vector<int> drawingRules(FcConfig* config, const char* family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, 12);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::vector<int> rules;
    for (const char* object : {FC_HINTING, FC_HINT_STYLE, FC_ANTIALIAS, FC_RGBA, FC_LCD_FILTER, FC_AUTOHINT}) {
        int value = -1;
        FcBool flag = FcFalse;
        if (match && FcPatternGetInteger(match, object, 0, &value) != FcResultMatch
            && FcPatternGetBool(match, object, 0, &flag) == FcResultMatch)
            value = flag;
        rules.push_back(value);
    }
    if (match)
        FcPatternDestroy(match);
    return rules;
}

TEST(FontSet, TheDesktopsRulesForDrawingFontsStillHold)
{
    DesktopFonts desktop;
    for (const char* family : kFontFamilies)
        EXPECT_EQ(drawingRules(nullptr, family), drawingRules(desktop.config(), family)) << family;
}

// Bootstrap installs more than the program draws with (Liberation's and DejaVu's
// monospaced and narrow faces among them), so fewer fonts are listed than installed.
TEST(FontSet, TheToolkitListsTheProgramsFontsNotEveryInstalledOne)
{
    const DesktopFonts desktop;
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcPattern* any = FcPatternCreate();
    FcFontSet* listed = FcFontList(nullptr, any, objects);
    FcFontSet* installed = FcFontList(desktop.config(), any, objects);
    EXPECT_LT(listed->nfont, installed->nfont);
    FcFontSetDestroy(listed);
    FcFontSetDestroy(installed);
    FcPatternDestroy(any);
    FcObjectSetDestroy(objects);
    for (const char* family : kFontFamilies)
        EXPECT_TRUE(QFontDatabase::families().contains(QString::fromLatin1(family))) << family;
}

} // namespace
