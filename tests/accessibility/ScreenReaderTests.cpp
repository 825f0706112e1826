// The launcher as a blind user meets it: Orca reads it, and the test listens to what Orca says.
// The real launcher runs in a virtual display and a private session bus of its own.
#include "AccessibilityBus.h"
#include "FixtureMedium.h"
#include "LauncherProcess.h"
#include "ScreenReader.h"
#include "Screen.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
const juce::String title ("ORLO Tonmere and USB Audio Device Setup");

// The text as the launcher shows it: "##" breaks the line.
juce::String englishText (const char* key)
{
    const auto table = juce::parseXML (juce::File (ORLO_PACKAGE_DIR).getChildFile ("en.lproj/LocalizableStrings.xml"));
    auto* entry = table != nullptr ? table->getChildByName (key) : nullptr;
    return entry != nullptr ? entry->getStringAttribute ("Text").replace ("##", "\n") : juce::String();
}
} // namespace

TEST (ScreenReaderTest, TheDropDownAndAMissingPackagesBoxAreSpokenAndFocusReturnsToThePressedButton)
{
    AccessibilityBus bus (true);
    ASSERT_TRUE (bus.isRunning());
    FixtureMedium medium;
    medium.addShippedResources();  // and no installer at all
    LauncherProcess launcher (medium.launcher(), AccessibilityBus::sessionEnvironment());
    ASSERT_NE (TestScreen::waitForWindow (title), 0u);

    ScreenReader orca;
    ASSERT_TRUE (orca.isRunning());
    const auto unheard = [&] { return orca.unheardSpeech().joinIntoString (" | "); };

    // The window, then the focused drop-down by its caption.
    EXPECT_TRUE (orca.waitToSay (title)) << unheard();
    EXPECT_TRUE (orca.waitToSay (englishText ("Setup_YourProduct"))) << unheard();

    // Down and Up change the product, and the product chosen is spoken.
    for (const auto& [key, product] : { std::pair { "Down", "Vio I" }, { "Down", "Tessal-5R" }, { "Up", "Vio I" } })
    {
        TestScreen::pressKeys ({ key });
        EXPECT_TRUE (orca.waitToSay (product)) << key << " " << product << ": " << unheard();
    }

    // Tab to a button whose package the medium lacks, press it: its box is read once, title
    // and text. Escape closes it, and the button is spoken again, with the focus back on it.
    const auto tonmere = englishText ("Setup_InstallTonmere");
    TestScreen::pressKeys ({ "Tab" });
    ASSERT_TRUE (orca.waitToSay (tonmere)) << unheard();

    const auto message = englishText ("Setup_TonmereInstallerNotFound");
    TestScreen::pressKeys ({ "space" });
    ASSERT_TRUE (orca.waitToSay (englishText ("Common_ErrorDialogTitle"))) << unheard();
    EXPECT_TRUE (orca.waitToSay (message)) << unheard();
    EXPECT_TRUE (orca.waitToSay (englishText ("Button_Close"))) << unheard();

    TestScreen::pressKeys ({ "Escape" });
    EXPECT_TRUE (orca.waitToSay (tonmere)) << unheard();

    // Read once: JUCE gives the box its text twice (description and label).
    const auto speech = orca.speech();
    const auto timesRead = std::count_if (speech.begin(), speech.end(), [&] (const auto& line) { return line.contains (message); });
    EXPECT_EQ (timesRead, 1) << speech.joinIntoString (" | ");

    launcher.sendSignal (SIGINT);
    EXPECT_EQ (launcher.waitForExit (10000), 0);
}
