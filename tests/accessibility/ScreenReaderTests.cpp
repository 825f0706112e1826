// The launcher as a blind user meets it: Orca reads it, and the test listens to what Orca says.
// The real launcher runs in a virtual display and a private session bus of its own.
#include "AccessibilityBus.h"
#include "FixtureMedium.h"
#include "LauncherProcess.h"
#include "ScreenReader.h"
#include "Screen.h"
#include "ShippedText.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
const juce::String title ("ORLO Tonmere and USB Audio Device Setup");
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
    EXPECT_TRUE (orca.waitToSay (ShippedText::of ("en", "Setup_YourProduct"))) << unheard();

    // Down and Up change the product, and the product chosen is spoken.
    for (const auto& [key, product] : { std::pair { "Down", "Vio I" }, { "Down", "Tessal-5R" }, { "Up", "Vio I" } })
    {
        TestScreen::pressKeys ({ key });
        EXPECT_TRUE (orca.waitToSay (product)) << key << " " << product << ": " << unheard();
    }

    // Opened, the list is read as a menu with the current product ticked, then each product its
    // selection moves to; Escape closes it.
    TestScreen::pressKeys ({ "space" });
    EXPECT_TRUE (orca.waitToSay ("menu")) << "opening the list: " << unheard();
    EXPECT_TRUE (orca.waitToSay ("Vio I checked")) << unheard();
    TestScreen::pressKeys ({ "Down" });
    EXPECT_TRUE (orca.waitToSay ("Tessal-5R")) << "moving in the list: " << unheard();
    TestScreen::pressKeys ({ "Escape" });

    // Tab to a button whose package the medium lacks, press it: its box is read once, title
    // and text. Escape closes it, and the button is spoken again, with the focus back on it.
    const auto tonmere = ShippedText::of ("en", "Setup_InstallTonmere");
    TestScreen::pressKeys ({ "Tab" });
    ASSERT_TRUE (orca.waitToSay (tonmere)) << unheard();

    const auto boxTitle = ShippedText::of ("en", "Common_ErrorDialogTitle");
    const auto message = ShippedText::of ("en", "Setup_TonmereInstallerNotFound");
    TestScreen::pressKeys ({ "space" });
    ASSERT_TRUE (orca.waitToSay (boxTitle)) << unheard();
    EXPECT_TRUE (orca.waitToSay (message)) << unheard();
    EXPECT_TRUE (orca.waitToSay (ShippedText::of ("en", "Button_Close"))) << unheard();

    TestScreen::pressKeys ({ "Escape" });
    EXPECT_TRUE (orca.waitToSay (tonmere)) << unheard();

    // Title and text once each: JUCE gives the box its text twice (description and a label
    // that also holds the title).
    const auto speech = orca.speech();
    const auto timesSaid = [&] (const juce::String& text)
    {
        return std::count_if (speech.begin(), speech.end(), [&] (const auto& line) { return line.contains (text); });
    };
    EXPECT_EQ (timesSaid (boxTitle), 1) << speech.joinIntoString (" | ");
    EXPECT_EQ (timesSaid (message), 1) << speech.joinIntoString (" | ");

    launcher.sendSignal (SIGINT);
    EXPECT_EQ (launcher.waitForExit (10000), 0);
}
