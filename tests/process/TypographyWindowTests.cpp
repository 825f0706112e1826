#include "FixtureMedium.h"
#include "LauncherProcess.h"
#include "MainWindowGeometry.h"
#include "Screen.h"
#include "ShippedText.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const juce::String title ("ORLO Tonmere and USB Audio Device Setup");
namespace geometry = MainWindowGeometry;

/** The shipped table of a localisation, changed by edit. */
void writeEditedTable (const FixtureMedium& medium, const juce::String& localisation,
                       const std::function<void (juce::XmlElement&)>& edit)
{
    const auto shipped = juce::File (ORLO_PACKAGE_DIR).getChildFile (localisation + ".lproj/LocalizableStrings.xml");
    auto table = juce::XmlDocument::parse (shipped);
    ASSERT_NE (table, nullptr) << shipped.getFullPathName();
    edit (*table);

    juce::MemoryOutputStream bytes;
    table->writeTo (bytes);
    medium.writeTable (localisation, bytes.getMemoryBlock());
}

/** The shipped table of a localisation with the texts of the first two install buttons replaced. */
void writeButtonTexts (const FixtureMedium& medium, const juce::String& localisation,
                       const juce::String& first, const juce::String& second)
{
    writeEditedTable (medium, localisation, [&] (juce::XmlElement& table)
    {
        table.getChildByName ("Setup_InstallTonmere")->setAttribute ("Text", first);
        table.getChildByName ("Setup_InstallSelka")->setAttribute ("Text", second);
    });
}

/** The inside of a button of the column (0 = top), where its text is drawn. */
juce::Image buttonInside (const juce::Image& shot, int slot)
{
    const auto inside = geometry::slotArea (slot).reduced (0, 3).withTrimmedLeft (4) + geometry::panelOrigin;
    return shot.getClippedImage (inside);
}

bool isInk (juce::Colour c) { return c.getBrightness() > 0.3f; }

int inkedPixels (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += isInk (image.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

int inkWidth (const juce::Image& image)
{
    int left = image.getWidth(), right = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (isInk (image.getPixelAt (x, y)))
                left = juce::jmin (left, x), right = juce::jmax (right, x);
    return right - left + 1;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += isInk (a.getPixelAt (x, y)) != isInk (b.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

/** Starts the launcher in a locale and returns its window once the buttons show text. */
juce::Image startAndCapture (const FixtureMedium& medium, const juce::String& locale,
                             std::unique_ptr<LauncherProcess>& launcher)
{
    juce::StringPairArray environment;
    environment.set ("LANG", locale);
    launcher = std::make_unique<LauncherProcess> (medium.launcher(), environment);

    const auto window = TestScreen::waitForWindow (title);
    juce::Image shot;

    if (window != 0)
        TestScreen::waitUntil ([&] { shot = TestScreen::capture (window); return inkedPixels (buttonInside (shot, 0)) > 0; });

    return shot;
}
} // namespace

// Empty boxes or missing glyphs would draw two different texts alike. The English table gets
// one text for both buttons, so that falling back to it fails too.
TEST (Typography, ChineseAndKoreanTextsDrawTheirOwnGlyphs)
{
    struct Case { const char* locale; const char* localisation; const char* first; const char* second; };
    const Case cases[] = {
        { "zh_CN.UTF-8", "zh",    "简体中文", "汉字字体" },
        { "zh_TW.UTF-8", "zh_TW", "繁體中文", "漢字字體" },
        { "ko_KR.UTF-8", "ko",    "한국어",   "글꼴들" },
    };

    for (const auto& c : cases)
    {
        FixtureMedium medium;
        medium.addShippedResources();
        writeButtonTexts (medium, "en", "Same", "Same");
        writeButtonTexts (medium, c.localisation, juce::String::fromUTF8 (c.first), juce::String::fromUTF8 (c.second));

        std::unique_ptr<LauncherProcess> launcher;
        const auto shot = startAndCapture (medium, c.locale, launcher);
        ASSERT_TRUE (shot.isValid()) << c.locale;

        const auto first = buttonInside (shot, 0), second = buttonInside (shot, 1);
        EXPECT_GT (inkedPixels (first), 60) << c.locale;
        EXPECT_GT (inkedPixels (second), 60) << c.locale;
        EXPECT_GT (differingPixels (first, second), 60)
            << c.locale << " " << TestScreen::saveCapture (shot, juce::String ("typography-") + c.localisation).getFullPathName();
    }
}

// A Japanese table whose word for its language is not one the launcher knows still draws its
// glyphs: the faces follow the text. A key it lacks is drawn in English, not left blank.
TEST (Typography, AJapaneseTableDrawsItsGlyphsWhateverItCallsItsLanguage)
{
    struct Case { const char* what; std::function<void (juce::XmlElement&)> language; };
    const Case cases[] = {
        { "jp",       [] (juce::XmlElement& t) { t.getChildByName ("Common_Language")->setAttribute ("Text", "jp"); } },
        { "Japanese", [] (juce::XmlElement& t) { t.getChildByName ("Common_Language")->setAttribute ("Text", "Japanese"); } },
        { "empty",    [] (juce::XmlElement& t) { t.getChildByName ("Common_Language")->setAttribute ("Text", ""); } },
        { "missing",  [] (juce::XmlElement& t) { t.removeChildElement (t.getChildByName ("Common_Language"), true); } },
    };

    for (const auto& c : cases)
    {
        FixtureMedium medium;
        medium.addShippedResources();
        writeButtonTexts (medium, "en", "Same", "Same");
        writeEditedTable (medium, "ja", [&] (juce::XmlElement& table)
        {
            c.language (table);
            table.getChildByName ("Setup_InstallTonmere")->setAttribute ("Text", juce::String::fromUTF8 ("ひらがな"));
            table.getChildByName ("Setup_InstallSelka")->setAttribute ("Text", juce::String::fromUTF8 ("カタカナ"));
            table.removeChildElement (table.getChildByName ("Setup_InstallTessal"), true);
        });

        std::unique_ptr<LauncherProcess> launcher;
        const auto shot = startAndCapture (medium, "ja_JP.UTF-8", launcher);
        ASSERT_TRUE (shot.isValid()) << c.what;

        const auto first = buttonInside (shot, 0), second = buttonInside (shot, 1);
        const auto saved = TestScreen::saveCapture (shot, juce::String ("typography-ja-") + c.what).getFullPathName();
        EXPECT_GT (inkedPixels (first), 60) << c.what << " " << saved;
        EXPECT_GT (inkedPixels (second), 60) << c.what;
        EXPECT_GT (differingPixels (first, second), 60) << c.what << " " << saved;
        EXPECT_GT (inkedPixels (buttonInside (shot, 2)), 60) << c.what << ": the key the table lacks is blank " << saved;
    }
}

// A face whose Latin letters all have one width draws a row of i as wide as a row of M.
TEST (Typography, JapaneseTableSetsLatinTextProportionally)
{
    FixtureMedium medium;
    medium.addShippedResources();
    writeButtonTexts (medium, "ja", "iiiiiiiiiiii", "MMMMMMMMMMMM");

    std::unique_ptr<LauncherProcess> launcher;
    const auto shot = startAndCapture (medium, "ja_JP.UTF-8", launcher);
    ASSERT_TRUE (shot.isValid());

    const auto narrow = inkWidth (buttonInside (shot, 0)), wide = inkWidth (buttonInside (shot, 1));
    EXPECT_LT (narrow * 2, wide) << TestScreen::saveCapture (shot, "typography-ja").getFullPathName();
}

// The longest not-found message names the longest product: in Japanese it once went onto a
// line of its own after "Studio", making the box wider than the window.
TEST (Typography, MissingPackageBoxesAreNoWiderThanTheWindowInEveryLanguage)
{
    const char* const locales[][2] = {
        { "en_US.UTF-8", "en" }, { "ja_JP.UTF-8", "ja" }, { "zh_CN.UTF-8", "zh" }, { "zh_TW.UTF-8", "zh_TW" },
        { "ko_KR.UTF-8", "ko" }, { "fr_FR.UTF-8", "fr" }, { "de_DE.UTF-8", "de" }, { "es_ES.UTF-8", "es" },
    };

    for (const auto& [locale, localisation] : locales)
    {
        FixtureMedium medium;
        medium.addShippedResources();
        const auto boxTitle = ShippedText::of (localisation, "Common_ErrorDialogTitle");

        std::unique_ptr<LauncherProcess> launcher;
        ASSERT_TRUE (startAndCapture (medium, locale, launcher).isValid()) << locale;
        const auto window = TestScreen::waitForWindow (title);

        // Slot 1: the recording studio's button, shown before any product is chosen.
        const auto studio = geometry::slotArea (1).getCentre() + geometry::panelOrigin;
        TestScreen::click (window, studio.x, studio.y);
        const auto box = TestScreen::waitForWindow (boxTitle, 5000);
        ASSERT_NE (box, 0u) << locale;
        EXPECT_LE (TestScreen::bounds (box).getWidth(), geometry::window.getWidth())
            << locale << " " << TestScreen::saveCapture (TestScreen::capture (box), juce::String ("box-") + localisation).getFullPathName();
    }
}
