#include "FontFileTypeface.h"
#include "OutlineInk.h"
#include "LookAndFeel/DefaultLookAndFeel.h"
#include "TypefaceResolver.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
/** The kit's look as the framework default, for texts of the given language. */
class TableLanguage
{
public:
    explicit TableLanguage (const juce::String& language)
    {
        m_look.setLanguage (language);
        juce::LookAndFeel::setDefaultLookAndFeel (&m_look);
        juce::Typeface::clearTypefaceCache();
    }

    ~TableLanguage()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    Tarvel::DefaultLookAndFeel& look() { return m_look; }

private:
    Tarvel::DefaultLookAndFeel m_look;
};

juce::Image render (const juce::String& text, const juce::Font& font)
{
    juce::Image image (juce::Image::ARGB, 48, 48, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawSingleLineText (text, 4, 38);
    return image;
}

/** Whether the face itself maps the character to a glyph, asked of FreeType directly. */
bool faceHasCharacter (const Tarvel::TypefaceResolver::Face& face, juce::juce_wchar character)
{
    FT_Library library = nullptr;
    FT_Face ftFace = nullptr;
    bool has = false;

    if (FT_Init_FreeType (&library) == 0)
    {
        if (FT_New_Face (library, face.file.getFullPathName().toRawUTF8(), face.index, &ftFace) == 0)
        {
            has = FT_Get_Char_Index (ftFace, (FT_ULong) character) != 0;
            FT_Done_Face (ftFace);
        }

        FT_Done_FreeType (library);
    }

    return has;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}

/** The face's description as fontconfig reads it from the file itself. */
std::unique_ptr<FcPattern, decltype (&FcPatternDestroy)> describe (const Tarvel::TypefaceResolver::Face& face)
{
    int count = 0;
    return { FcFreeTypeQuery (reinterpret_cast<const FcChar8*> (face.file.getFullPathName().toRawUTF8()), face.index, nullptr, &count),
             &FcPatternDestroy };
}
} // namespace

// Japanese text must show its glyphs, not the same empty box for every character.
TEST (Typeface, JapaneseTextIsDrawnWithJapaneseGlyphs)
{
    TableLanguage japanese ("ja");
    japanese.look().setTextTypefaceName ("Hiragino Maru Gothic Pro");

    const juce::Font fonts[] = {
        juce::Font ("Hiragino Maru Gothic Pro", 30.0f, juce::Font::plain),  // the buttons' own font
        juce::Font (30.0f),                                                 // the default sans
        juce::Font (30.0f, juce::Font::bold),                               // the title bar
    };

    for (const auto& font : fonts)
    {
        const auto day = render (juce::String::fromUTF8 ("日"), font);
        const auto book = render (juce::String::fromUTF8 ("本"), font);
        EXPECT_GT (OutlineInk::inkedPixels (day), 20) << font.getTypefaceName();
        EXPECT_GT (differingPixels (day, book), 40) << font.getTypefaceName();
    }
}

TEST (Typeface, RequestedFamiliesResolveToInstalledFacesForTheLanguage)
{
    struct Case { const char* family; const char* language; juce::juce_wchar mustHave; };
    const Case cases[] = {
        { "Helvetica",                "en", 'A' },
        { "Helvetica",                "",   'A' },
        { "Hiragino Maru Gothic Pro", "ja", 0x65E5 },
        { "Helvetica",                "ja", 0x65E5 },  // the family alias must not beat the language
        { "Helvetica",                "ja_JP", 0x65E5 },
    };

    for (const auto& c : cases)
    {
        const auto face = Tarvel::TypefaceResolver::findFace (c.family, false, false, c.language);
        ASSERT_TRUE (face.file.existsAsFile()) << c.family << " / " << c.language;
        EXPECT_TRUE (faceHasCharacter (face, c.mustHave)) << face.file.getFullPathName() << " lacks the language's glyphs";
    }
}

// What the launcher must choose on any machine with a Japanese face: one that covers Japanese,
// sets Latin proportionally, and is not named for another language only (a Chinese face covers
// Japanese text too, with Chinese forms). Faces named in English only, as Noto Sans CJK is, pass.
// The test machine has IPAGothic (fixed-width Latin), IPAPGothic, a rounded gothic with
// fixed-width Latin and a Chinese face.
TEST (Typeface, JapaneseResolvesToAProportionalJapaneseFace)
{
    const auto text = juce::String::fromUTF8 ("\xe8\xa3\xbd\xe5\x93\x81\xe3\x82\x92\xe9\x81\xb8\xe6\x8a\x9e");  // 製品を選択

    for (const auto bold : { false, true })
    {
        const auto face = Tarvel::TypefaceResolver::findFace ("Hiragino Maru Gothic Pro", bold, false, "ja");
        const auto description = describe (face);
        ASSERT_NE (description, nullptr) << face.file.getFullPathName();

        FcLangSet* languages = nullptr;
        ASSERT_EQ (FcPatternGetLangSet (description.get(), FC_LANG, 0, &languages), FcResultMatch);
        EXPECT_EQ (FcLangSetHasLang (languages, reinterpret_cast<const FcChar8*> ("ja")), FcLangEqual) << face.file.getFullPathName();

        for (const auto c : text)
            EXPECT_TRUE (faceHasCharacter (face, c)) << face.file.getFullPathName() << " lacks U+" << juce::String::toHexString ((int) c);

        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger (description.get(), FC_SPACING, 0, &spacing);
        EXPECT_EQ (spacing, FC_PROPORTIONAL) << face.file.getFullPathName();

        juce::StringArray nameLanguages;
        FcChar8* language = nullptr;
        for (int i = 0; FcPatternGetString (description.get(), FC_FAMILYLANG, i, &language) == FcResultMatch; ++i)
            nameLanguages.add (juce::String (reinterpret_cast<const char*> (language)).upToFirstOccurrenceOf ("-", false, false));
        nameLanguages.removeString ("en");
        EXPECT_TRUE (nameLanguages.isEmpty() || nameLanguages.contains ("ja"))
            << face.file.getFullPathName() << " is named in " << nameLanguages.joinIntoString (", ");
    }
}

// FreeType reads faces from their files by path; text must look exactly as when the framework
// loads the same face from a copy of the file, only larger or smaller for a face with ideographs.
TEST (Typeface, FileFaceDrawsWhatTheFrameworksLoaderDraws)
{
    struct Case { const char* family; const char* language; const char* text; bool resized; };
    const Case cases[] = {
        { "Nimbus Sans",              "en", "AVATAR To, Wy.", false },       // PostScript outlines
        { "DejaVu Sans",              "",   "AVATAR To, Wy.", false },       // TrueType outlines with kerning
        { "Hiragino Maru Gothic Pro", "ja", "\xe6\x97\xa5\xe6\x9c\xac Tonmere", true },
    };

    for (const auto& c : cases)
    {
        const auto face = Tarvel::TypefaceResolver::findFace (c.family, false, false, c.language);
        ASSERT_EQ (face.index, 0) << "the framework's loader reads only a file's first face";

        juce::MemoryBlock data;
        ASSERT_TRUE (face.file.loadFileAsData (data));
        const auto framework = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
        const auto kit = Tarvel::FontFileTypeface::open (face.file, face.index);
        ASSERT_NE (kit, nullptr) << face.file.getFullPathName();
        EXPECT_EQ (kit->getName(), framework->getName());
        EXPECT_EQ (kit->getAscent(), framework->getAscent());

        // Advances and kerning scale with the outlines, so the widths give the size factor.
        const auto text = juce::String::fromUTF8 (c.text);
        const auto sizeFactor = kit->getStringWidth (text) / framework->getStringWidth (text);
        EXPECT_EQ (sizeFactor != 1.0f, c.resized) << c.family << " drawn " << sizeFactor << " times as large";

        const auto expected = OutlineInk::render (text, framework, 21.0f * sizeFactor);
        const auto drawn = OutlineInk::render (text, kit);
        EXPECT_GT (OutlineInk::inkedPixels (drawn), 100) << c.family;
        EXPECT_EQ (differingPixels (drawn, expected), 0) << c.family;
    }
}

// Collections hold several faces; the face fontconfig names is the one drawn, not the first.
TEST (Typeface, FaceOfACollectionIsOpenedByItsIndex)
{
    const auto mono = Tarvel::TypefaceResolver::findFace ("WenQuanYi Micro Hei Mono", false, false, "");
    ASSERT_TRUE (mono.file.hasFileExtension ("ttc")) << mono.file.getFullPathName();
    ASSERT_GT (mono.index, 0);

    const auto opened = Tarvel::FontFileTypeface::open (mono.file, mono.index);
    ASSERT_NE (opened, nullptr);
    EXPECT_EQ (opened->getName(), "WenQuanYi Micro Hei Mono");
    EXPECT_EQ (Tarvel::FontFileTypeface::open (mono.file, 0)->getName(), "WenQuanYi Micro Hei");
    EXPECT_EQ (Tarvel::FontFileTypeface::open (mono.file, 99), nullptr);
    EXPECT_EQ (Tarvel::FontFileTypeface::open (juce::File ("/nonexistent/face.ttf"), 0), nullptr);
    EXPECT_EQ (Tarvel::FontFileTypeface::open (mono.file.getParentDirectory(), 0), nullptr);
}

TEST (Typeface, LatinTextKeepsWorkingWhenNoLanguageIsKnown)
{
    TableLanguage none ("");
    none.look().setTextTypefaceName ("Helvetica");
    EXPECT_GT (differingPixels (render ("A", juce::Font (30.0f)), render ("B", juce::Font (30.0f))), 40);
}

// The framework sizes a face by its ascent plus descent, which CJK faces set far from their
// glyphs: at one requested height, unscaled, their text is a fifth smaller (Noto Sans CJK) or
// larger (IPAPGothic) than English text. An ideograph must be about as tall as an English capital.
struct CjkFace { const char* family; const char* language; };

void PrintTo (const CjkFace& face, std::ostream* out) { *out << face.family; }

class IdeographSize : public ::testing::TestWithParam<CjkFace>
{
protected:
    static constexpr float height = 80.0f;

    /** Rows of ink of text drawn through the kit's look in the table's language. */
    static int drawnHeight (const char* language, const char* text, const juce::Font& font)
    {
        TableLanguage table (language);
        juce::Image image (juce::Image::ARGB, 120, 120, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawSingleLineText (juce::String::fromUTF8 (text), 10, 90);
        return OutlineInk::inkedRows (image);
    }
};

TEST_P (IdeographSize, IsTheEnglishCapitalHeight)
{
    const auto [family, language] = GetParam();
    const auto face = Tarvel::TypefaceResolver::findFace (family, false, false, language);
    const auto opened = Tarvel::FontFileTypeface::open (face.file, face.index);

    if (opened == nullptr || opened->getName() != family)
        GTEST_SKIP() << family << " is not installed (scripts/install-packages.sh test installs it)";

    const auto capital = drawnHeight ("en", "H", juce::Font ("Helvetica", height, juce::Font::plain));
    ASSERT_GT (capital, 50);

    // Water, day and the first of the Japanese table's product choice: tall, short and dense.
    for (const auto* ideograph : { "\xe6\xb0\xb4", "\xe6\x97\xa5", "\xe8\xa3\xbd" })
        EXPECT_NEAR (drawnHeight (language, ideograph, juce::Font (family, height, juce::Font::plain)), capital, capital / 10)
            << juce::String::fromUTF8 (ideograph);
}

INSTANTIATE_TEST_SUITE_P (CjkFaces, IdeographSize, ::testing::Values (
    CjkFace { "Noto Sans CJK JP",    "ja" },  // ascent plus descent 1.45 em: unscaled, ideographs are small
    CjkFace { "IPAPGothic",          "ja" },  // 1 em: unscaled, ideographs are large
    CjkFace { "WenQuanYi Micro Hei", "zh" }),
    [] (const ::testing::TestParamInfo<CjkFace>& row) { return juce::String (row.param.family).removeCharacters (" ").toStdString(); });
