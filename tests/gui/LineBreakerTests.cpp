#include "FixturePackage.h"
#include "LineBreaker.h"
#include "LookAndFeel/DefaultLookAndFeel.h"
#include "TableTypeface.h"

#include <gtest/gtest.h>

namespace
{
const juce::File shippedPackage (ORLO_PACKAGE_DIR);

/** The kit's look, with the typeface the window sets for a table's language, as the framework
    default while it lives. */
class TableLook
{
public:
    explicit TableLook (const juce::String& localisation)
        : m_package (juce::StringArray (localisation))
    {
        m_package.write (localisation + ".lproj/LocalizableStrings.xml",
                         shippedPackage.getChildFile (localisation + ".lproj/LocalizableStrings.xml").loadFileAsString());
        m_resources = &m_package.share();
        juce::LookAndFeel::setDefaultLookAndFeel (&m_look);
        m_look.setDefaultSansSerifTypefaceName (TableTypeface::nameFor (TableTypeface::isJapanese()));
        juce::Typeface::clearTypefaceCache();
    }

    ~TableLook()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    juce::String text (const juce::String& key) const { return m_resources->GetLocalizedString (key); }
    juce::Font messageFont() { return m_look.getAlertWindowMessageFont(); }

private:
    Tarvel::DefaultLookAndFeel m_look;
    FixturePackage m_package;
    CPLWResource* m_resources = nullptr;
};

} // namespace

TEST (LineBreaker, BreaksBetweenWordsAndBetweenCjkCharactersOutsidePunctuation)
{
    TableLook look ("ja");
    const auto font = look.messageFont();
    const auto widthOf = [&font] (const char* text) { return font.getStringWidthFloat (juce::String::fromUTF8 (text)); };

    struct Case { const char* text; const char* fits; const char* expected; };
    const Case cases[] =
    {
        { "Tonmere Recording Studio",  "Tonmere Recording",  "Tonmere Recording\nStudio" },
        { "あいうえおかきくけこさし",    "あいうえおかきくけこ", "あいうえおかきくけこ\nさし" },
        // A full stop never starts a line, an opening bracket never ends one.
        { "あいうえおかきくけこ。",      "あいうえおかきくけこ", "あいうえおかきくけ\nこ。" },
        { "あいうえおかきくけ「こ」",    "あいうえおかきくけ「", "あいうえおかきくけ\n「こ」" },
        { "Tonmere##あいう",            "Tonmere あいう",      "Tonmere\nあいう" },
        // A word too long for any line is broken between its letters.
        { "Installationsmedium",        "Installations",      "Installations\nmedium" },
    };

    for (const auto& c : cases)
    {
        const auto text = juce::String::fromUTF8 (c.text).replace ("##", "\n");
        EXPECT_EQ (TonmereSetup::LineBreaker::wrap (text, font, widthOf (c.fits)), juce::String::fromUTF8 (c.expected)) << c.text;
    }

    // The shipped fault: Japanese after a product name went onto a line of its own, too wide.
    const auto wrapped = TonmereSetup::LineBreaker::wrap (look.text ("Setup_TonmereRecordingStudioInstallerNotFound"), font, 388.0f);
    EXPECT_TRUE (wrapped.startsWith (juce::String::fromUTF8 ("Tonmere Recording Studio の"))) << wrapped;

    for (const auto& line : juce::StringArray::fromLines (wrapped))
        EXPECT_LE (font.getStringWidthFloat (line), 388.0f) << line;
}
