#include "DefaultLookAndFeel.h"
#include "FixturePackage.h"
#include "TypefaceResolver.h"

#include <gtest/gtest.h>

namespace
{
/** The kit's look as the framework default, reading a table of the given language. */
class TableLanguage
{
public:
    explicit TableLanguage (const juce::String& language)
    {
        m_package.writeTable ("<Common_Language Text=\"" + language + "\"/>");
        m_package.share();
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
    FixturePackage m_package;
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

int inkedPixels (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
    return count;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}
} // namespace

// Japanese text must show its glyphs, not the same empty box for every character.
TEST (Typeface, JapaneseTextIsDrawnWithJapaneseGlyphs)
{
    TableLanguage japanese ("ja");
    japanese.look().setDefaultSansSerifTypefaceName ("Hiragino Maru Gothic Pro");

    const juce::Font fonts[] = {
        juce::Font ("Hiragino Maru Gothic Pro", 30.0f, juce::Font::plain),  // the buttons' own font
        juce::Font (30.0f),                                                 // the default sans
        juce::Font (30.0f, juce::Font::bold),                               // the title bar
    };

    for (const auto& font : fonts)
    {
        const auto day = render (juce::String::fromUTF8 ("日"), font);
        const auto book = render (juce::String::fromUTF8 ("本"), font);
        EXPECT_GT (inkedPixels (day), 20) << font.getTypefaceName();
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
        const auto file = Tarvel::TypefaceResolver::findFontFile (c.family, false, false, c.language);
        ASSERT_TRUE (file.existsAsFile()) << c.family << " / " << c.language;

        juce::MemoryBlock data;
        ASSERT_TRUE (file.loadFileAsData (data));
        const auto face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        face->getGlyphPositions (juce::String::charToString (c.mustHave), glyphs, offsets);
        ASSERT_EQ (glyphs.size(), 1);
        EXPECT_GT (glyphs[0], 0) << file.getFullPathName() << " lacks the language's glyphs";
    }
}

TEST (Typeface, LatinTextKeepsWorkingWhenNoLanguageIsKnown)
{
    TableLanguage none ("");
    none.look().setDefaultSansSerifTypefaceName ("Helvetica");
    EXPECT_GT (differingPixels (render ("A", juce::Font (30.0f)), render ("B", juce::Font (30.0f))), 40);
}
