#include "FixtureMedium.h"
#include "LauncherProcess.h"
#include "MainWindowGeometry.h"
#include "Screen.h"

#include <gtest/gtest.h>

#include <functional>

// The Windows program as a user of Windows meets it, run by Wine in a prefix these tests share:
// from a copy of the demo medium whose path holds a space and a letter outside ASCII, with its
// window, its boxes and the packages it opens through their association.
namespace
{
const juce::String title ("ORLO Tonmere and USB Audio Device Setup");
namespace geometry = MainWindowGeometry;

using geometry::buttonFace;
using geometry::slotProbe;
const juce::String demoPackage ("Tonmere_4_1_2/Tonmere-4.1.2-x64.msi");


/** The inside of a button of the column (0 = top), where its text is drawn. */
juce::Image buttonInside (const juce::Image& shot, int slot)
{
    return shot.getClippedImage (geometry::slotArea (slot).reduced (0, 3).withTrimmedLeft (4) + geometry::panelOrigin);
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

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < juce::jmin (a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < juce::jmin (a.getWidth(), b.getWidth()); ++x)
            count += isInk (a.getPixelAt (x, y)) != isInk (b.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

/** A file of this machine as a Windows program under Wine names it. */
juce::String windowsPath (const juce::File& file)
{
    return "Z:" + file.getFullPathName().replaceCharacter ('/', '\\');
}

juce::StringPairArray wineEnvironment (const juce::String& locale)
{
    juce::StringPairArray environment;
    environment.set ("WINEPREFIX", ORLO_WINE_PREFIX);
    environment.set ("WINEARCH", "win64");
    environment.set ("WINEDEBUG", "-all");
    environment.set ("WINEDLLOVERRIDES", "mscoree,mshtml=");
    environment.set ("LANG", locale);
    environment.set ("LOCPATH", ORLO_WINE_LOCALES);
    return environment;
}

/** Runs a program of Wine's (wine or wineserver) with arguments in the prefix, to its end. */
CommandRun runInPrefix (const char* program, const juce::StringArray& arguments)
{
    juce::StringArray command { "env" };
    const auto environment = wineEnvironment ("en_US.UTF-8");
    for (const auto& key : environment.getAllKeys())
        command.add (key + "=" + environment[key]);
    command.add (program);
    command.addArray (arguments);
    return runCommand (command, 60000);
}

class WindowsLauncherTest : public ::testing::Test
{
protected:
    WindowsLauncherTest()
    {
        m_medium.addShippedResources();
        juce::File (ORLO_WINDOWS_LAUNCHER).copyFileTo (program());

        for (const auto& folder : juce::File (ORLO_DEMO_MEDIUM).findChildFiles (juce::File::findDirectories, false))
            if (! folder.getFileName().endsWith (".app"))
                folder.copyDirectoryTo (m_medium.root().getChildFile (folder.getFileName()));
    }

    ~WindowsLauncherTest() override { endWine(); }

    /** Ends the program and Wine's own processes, so that the next start or test finds none
        and Wine's desktop process of the next is on the next one's display. */
    void endWine()
    {
        runInPrefix (ORLO_WINESERVER, { "-k" });
        m_launcher.reset();
        runInPrefix (ORLO_WINESERVER, { "-w" });
    }

    juce::File program() const { return m_medium.launcher().getSiblingFile ("orlo-setup.exe"); }

    std::unique_ptr<LauncherProcess> startProgram (const juce::String& locale = "en_US.UTF-8") const
    {
        return std::make_unique<LauncherProcess> (std::vector<std::string> { ORLO_WINE, program().getFullPathName().toStdString() },
                                                  std::string(), wineEnvironment (locale));
    }

    /** Starts the program and waits for its window to show the column's first button. */
    void start (const juce::String& locale = "en_US.UTF-8")
    {
        m_launcher = startProgram (locale);
        m_window = TestScreen::waitForWindow (title, 60000);
        ASSERT_NE (m_window, 0u) << "no window: " << m_launcher->standardError();
        ASSERT_TRUE (TestScreen::waitUntil ([this] { return pixelAt (slotProbe (0)) == buttonFace; }, 20000))
            << TestScreen::saveCapture (TestScreen::capture (m_window), "windows-start").getFullPathName();
    }

    juce::Colour pixelAt (juce::Point<int> p) const { return TestScreen::capture (m_window).getPixelAt (p.x, p.y); }

    void clickAt (juce::Point<int> p) const { TestScreen::click (m_window, p.x, p.y); }

    void clickSlot (int slot) const { clickAt (geometry::inPanel (geometry::slotArea (slot).getCentreX(), geometry::slotArea (slot).getCentreY())); }

    /** Opens the product list with the mouse and clicks one of its six entries (0 = top). */
    void chooseProduct (int entry) const
    {
        clickAt (geometry::inPanel (60, 252));
        const auto list = TestScreen::waitForWindow ("menu", 20000);
        ASSERT_NE (list, 0u) << "the product list did not open";
        const auto area = TestScreen::bounds (list);
        const juce::Point<int> centre (area.getWidth() / 2, area.getHeight() * (2 * entry + 1) / 12);
        // The list takes a click on the entry it has highlighted under the pointer: the click waits
        // until the entry is drawn so.
        const auto unlit = TestScreen::capture (list).getPixelAt (6, centre.y);
        TestScreen::pointAt (list, centre.x, centre.y);
        EXPECT_TRUE (TestScreen::waitUntil ([&] { return TestScreen::capture (list).getPixelAt (6, centre.y) != unlit; }, 20000));
        TestScreen::click (list, centre.x, centre.y);
        EXPECT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows ("menu").isEmpty(); }, 20000));
    }

    /** Registers a handler for .msi in the prefix, a batch file that copies the file it was
        given, so that what it received is known whatever code page its console has. */
    juce::File registerCopyingHandler() const
    {
        const auto handler = m_medium.root().getSiblingFile ("handler.bat");
        const auto copy = handler.getSiblingFile ("received.msi");
        handler.replaceWithText ("@copy \"%~1\" \"" + windowsPath (copy) + "\"\r\n");

        const auto classes = juce::String ("HKLM\\Software\\Classes\\");
        EXPECT_EQ (runInPrefix (ORLO_WINE, { "reg", "add", classes + ".msi", "/ve", "/d", "OrloTest.msi", "/f" }).exitCode, 0);
        EXPECT_EQ (runInPrefix (ORLO_WINE, { "reg", "add", classes + "OrloTest.msi\\shell\\open\\command", "/ve", "/d",
                                             "\"" + windowsPath (handler) + "\" \"%1\"", "/f" }).exitCode, 0);
        return copy;
    }

    /** Waits for the error box, captures it and closes it with Return; an invalid image when none came. */
    juce::Image captureAndCloseErrorBox() const
    {
        const auto box = TestScreen::waitForWindow ("Error", 20000);

        if (box == 0)
            return {};

        juce::Thread::sleep (500);  // painted by then
        const auto shot = TestScreen::capture (box);
        TestScreen::pressKeys ({ "Return" });
        EXPECT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows ("Error").isEmpty(); }, 20000));
        return shot;
    }

    FixtureMedium m_medium { juce::String::fromUTF8 ("ORLO médium") };
    std::unique_ptr<LauncherProcess> m_launcher;
    TestScreen::WindowId m_window = 0;
};
} // namespace

// Missing glyphs would draw a text and the same characters in another order alike; the English
// table gets one text for both buttons, so that falling back to it fails too.
TEST_F (WindowsLauncherTest, TheWindowDrawsEnglishAndJapaneseTexts)
{
    struct Case { const char* locale; const char* localisation; const char* first; const char* second; };
    const Case cases[] = {
        { "en_US.UTF-8", "en", "Install Tonmere", "Install the studio" },
        { "ja_JP.UTF-8", "ja", "製品をインストール", "インストール製品を" },
    };

    for (const auto& c : cases)
    {
        for (const auto* localisation : { "en", "ja" })
        {
            const auto edited = juce::String (localisation) == c.localisation;
            auto table = juce::XmlDocument::parse (m_medium.resources().getChildFile (juce::String (localisation) + ".lproj/LocalizableStrings.xml"));
            ASSERT_NE (table, nullptr);
            table->getChildByName ("Setup_InstallTonmere")->setAttribute ("Text", edited ? juce::String::fromUTF8 (c.first) : "Same");
            table->getChildByName ("Setup_InstallSelka")->setAttribute ("Text", edited ? juce::String::fromUTF8 (c.second) : "Same");
            juce::MemoryOutputStream bytes;
            table->writeTo (bytes);
            m_medium.writeTable (localisation, bytes.getMemoryBlock());
        }

        start (c.locale);
        juce::Image shot;
        const auto drawn = TestScreen::waitUntil ([&]
        {
            shot = TestScreen::capture (m_window);
            return inkedPixels (buttonInside (shot, 0)) > 60 && inkedPixels (buttonInside (shot, 1)) > 60;
        }, 10000);
        const auto saved = TestScreen::saveCapture (shot, juce::String ("windows-") + c.localisation).getFullPathName();
        EXPECT_TRUE (drawn) << c.locale << " " << saved;
        EXPECT_GT (differingPixels (buttonInside (shot, 0), buttonInside (shot, 1)), 60) << c.locale << " " << saved;

        endWine();
    }
}

// The framework repaints on Windows only when it is told of a vertical blank, which Wine does not
// give: the choice was taken but never shown until its repaints were paced without one.
TEST_F (WindowsLauncherTest, ChoosingAProductShowsOnlyItsInstallButtons)
{
    start();

    for (const auto& column : geometry::productColumns)
    {
        chooseProduct (column.entry);
        juce::Image shot;
        const auto matches = TestScreen::waitUntil ([&] { return geometry::showsColumn (shot = TestScreen::capture (m_window), column); }, 20000);
        EXPECT_TRUE (matches) << column.product << ": "
                              << TestScreen::saveCapture (shot, juce::String ("windows-") + column.product).getFullPathName();
    }
}

TEST_F (WindowsLauncherTest, InstallOpensTheWindowsPackageThroughItsAssociation)
{
    const auto received = registerCopyingHandler();
    start();

    clickSlot (0);
    const auto package = m_medium.root().getChildFile (demoPackage);
    EXPECT_TRUE (TestScreen::waitUntil ([&] { return received.hasIdenticalContentTo (package); }, 20000))
        << "the handler did not receive the package";
    EXPECT_TRUE (TestScreen::findWindows ("Error").isEmpty());
    EXPECT_TRUE (m_launcher->isRunning());
}

// Both say so in a box, each in its own words, and the window carries on.
TEST_F (WindowsLauncherTest, NoAssociationAndAMissingPackageEachGiveTheirBox)
{
    const auto type = juce::String ("HKLM\\Software\\Classes\\.msi");
    runInPrefix (ORLO_WINE, { "reg", "delete", type, "/f" });  // gone already when an earlier run removed it
    ASSERT_NE (runInPrefix (ORLO_WINE, { "reg", "query", type }).exitCode, 0) << ".msi still has an association";
    m_medium.root().getChildFile ("ORLO_TESSAL5R").deleteRecursively();
    start();

    clickSlot (0);
    const auto noAssociation = captureAndCloseErrorBox();
    ASSERT_TRUE (noAssociation.isValid()) << "no box without an association";

    clickSlot (4);
    const auto missing = captureAndCloseErrorBox();
    ASSERT_TRUE (missing.isValid()) << "no box for the missing Tessal-5R tool";

    const auto saved = TestScreen::saveCapture (noAssociation, "windows-no-association").getFullPathName() + " "
                     + TestScreen::saveCapture (missing, "windows-not-found").getFullPathName();
    EXPECT_GT (inkedPixels (noAssociation), 200) << saved;
    EXPECT_GT (differingPixels (noAssociation, missing), 200) << "the two boxes say the same: " << saved;
    EXPECT_TRUE (m_launcher->isRunning());
}

// Without a window manager Wine keeps a minimised window on the screen: openbox minimises it.
TEST_F (WindowsLauncherTest, ASecondStartBringsTheFirstWindowBackAndEndsWithZero)
{
    LauncherProcess windowManager (std::vector<std::string> { ORLO_OPENBOX, "--sm-disable" }, "/");
    start();
    clickAt (geometry::minimiseButtonCentre);
    ASSERT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows (title).isEmpty(); }, 10000)) << "not minimised";

    const auto second = startProgram();
    EXPECT_EQ (second->waitForExit (60000), 0) << second->standardError();
    EXPECT_TRUE (TestScreen::waitUntil ([this] { return TestScreen::findWindows (title) == juce::Array<TestScreen::WindowId> { m_window }; }, 10000))
        << "the first window was not brought back";
    EXPECT_TRUE (m_launcher->isRunning());
}

TEST_F (WindowsLauncherTest, QuitAndTheCloseButtonEndWithZero)
{
    struct Way { const char* name; std::function<void()> press; };
    const Way ways[] = {
        { "Quit",         [this] { clickSlot (6); } },
        { "close button", [this] { clickAt (geometry::closeButtonCentre); } },
    };

    for (const auto& way : ways)
    {
        start();
        way.press();
        EXPECT_EQ (m_launcher->waitForExit (30000), 0) << way.name;
    }
}
