// The fonts the toolkit sees are only those the program draws with, and each text still
// draws with the very file the desktop's whole font configuration gives it. The test
// program makes the same font set before its application object as the program does.
#include "host/font_set.h"
#include "shell/font_check.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <ios>
#include <set>
#include <string>
#include <utility>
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

namespace remembered {

// The faces fontconfig's current configuration lists: those the toolkit is handed.
std::set<std::pair<std::string, int>> listed()
{
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcPattern* any = FcPatternCreate();
    FcFontSet* fonts = FcFontList(nullptr, any, objects);
    std::set<std::pair<std::string, int>> faces;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file);
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        faces.emplace(reinterpret_cast<const char*>(file), index);
    }
    FcFontSetDestroy(fonts);
    FcPatternDestroy(any);
    FcObjectSetDestroy(objects);
    return faces;
}

host::FontSetSource made(const std::string& memory)
{
    host::startFontSet(kFontFamilies, memory);
    return host::useFontSet();
}

// The desktop's configuration and one more font folder of the test's own, as the
// configuration fontconfig reads.
class OwnConfiguration : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        fonts = m_dir.filePath(QStringLiteral("fonts")).toStdString();
        memory = m_dir.filePath(QStringLiteral("cache/vantrel/fonts")).toStdString();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(fonts)));
        QFile conf(m_dir.filePath(QStringLiteral("fonts.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("<?xml version=\"1.0\"?>\n<fontconfig>\n  <include>/etc/fonts/fonts.conf</include>\n  <dir>"
                   + QByteArray::fromStdString(fonts) + "</dir>\n</fontconfig>\n");
        conf.close();
        m_previous = qgetenv("FONTCONFIG_FILE");
        m_hadPrevious = qEnvironmentVariableIsSet("FONTCONFIG_FILE");
        qputenv("FONTCONFIG_FILE", conf.fileName().toUtf8());
    }

    void TearDown() override
    {
        if (m_hadPrevious)
            qputenv("FONTCONFIG_FILE", m_previous);
        else
            qunsetenv("FONTCONFIG_FILE");
        // The desktop's own configuration current again for the tests after.
        made({});
    }

    std::string fonts, memory;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

TEST_F(OwnConfiguration, TheSetFoundIsRememberedAndTakenAgainWithTheSameFaces)
{
    ASSERT_EQ(made(memory), host::FontSetSource::Found);
    const auto found = listed();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(memory)));
    ASSERT_EQ(made(memory), host::FontSetSource::Remembered);
    EXPECT_EQ(listed(), found);
    // Drawn with the same file as when found.
    for (const char* family : kFontFamilies) {
        const DesktopFonts desktop;
        EXPECT_TRUE(sameFace(drawnWith(QFont(QString::fromLatin1(family)), QStringLiteral("Page 8")),
                             desktop.match(QString::fromLatin1(family), FC_WEIGHT_REGULAR)))
            << family;
    }
}

TEST_F(OwnConfiguration, AFontFolderOrTheConfigurationChangedFindsTheSetAgain)
{
    ASSERT_EQ(made(memory), host::FontSetSource::Found);
    ASSERT_EQ(made(memory), host::FontSetSource::Remembered);
    // A font came into a folder: its time changes.
    QFile font(QString::fromStdString(fonts + "/new.ttf"));
    ASSERT_TRUE(font.open(QIODevice::WriteOnly));
    font.close();
    EXPECT_EQ(made(memory), host::FontSetSource::Found);
    EXPECT_EQ(made(memory), host::FontSetSource::Remembered);
    // Another configuration file: none of the remembered sets is its.
    QFile conf(QString::fromUtf8(qgetenv("FONTCONFIG_FILE")));
    ASSERT_TRUE(conf.open(QIODevice::Append));
    conf.write("<!-- changed -->\n");
    conf.close();
    EXPECT_EQ(made(memory), host::FontSetSource::Found);
}

TEST_F(OwnConfiguration, AMemoryThatDoesNotHoldFindsTheSetAgain)
{
    ASSERT_EQ(made(memory), host::FontSetSource::Found);
    const auto found = listed();
    QFile file(QString::fromStdString(memory));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray remembered = file.readAll();
    file.close();
    const auto rewrite = [&](const QByteArray& content) {
        QFile out(QString::fromStdString(memory));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    };
    // A face no folder's cache has (a font removed and its folder's cache not yet
    // rebuilt), faces not where the caches have them, a line cut short, and no memory.
    QByteArray gone = remembered;
    gone.replace("\t/usr/share/fonts/truetype/liberation2/", "\t/usr/share/fonts/truetype/gone/");
    ASSERT_NE(gone, remembered);
    const QByteArray misplaced = QString::fromUtf8(remembered)
                                     .replace(QRegularExpression(QStringLiteral("\n\\d+\t")), QStringLiteral("\n9999\t"))
                                     .toUtf8();
    ASSERT_NE(misplaced, remembered);
    for (const QByteArray& content :
         {gone, misplaced, remembered.left(remembered.size() / 2) + "7", QByteArray()}) {
        rewrite(content);
        EXPECT_EQ(made(memory), host::FontSetSource::Found);
        EXPECT_EQ(listed(), found);
    }
    // Where the memory cannot be written, the set is found each time.
    EXPECT_EQ(made("/proc/no-such-folder/fonts"), host::FontSetSource::Found);
    EXPECT_EQ(made("/proc/no-such-folder/fonts"), host::FontSetSource::Found);
}

} // namespace remembered

} // namespace
