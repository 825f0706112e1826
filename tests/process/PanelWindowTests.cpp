#include "FixtureMedium.h"
#include "LauncherProcess.h"
#include "MainWindowGeometry.h"
#include "Screen.h"
#include "TestDesktop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace
{
const juce::String title ("ORLO Tonmere and USB Audio Device Setup");
namespace geometry = MainWindowGeometry;

using geometry::buttonFace;
using geometry::emptySlot;
using geometry::slotProbe;

const juce::Colour focusRing (0xFF5AC4F1);
const juce::Rectangle<int> selectorArea (20, 240, 132, 24);

enum class Outline { ring, none, other };

/** What surrounds a control (in panel coordinates), read at the middle of each side from the
    control's edge outwards: a focus ring is one pixel of panel, then two of accent. */
Outline outlineAround (const juce::Image& shot, juce::Rectangle<int> control)
{
    const auto centre = control.getCentre();
    const juce::Point<int> sides[][2] = {
        { { control.getX(), centre.y },          { -1, 0 } },
        { { control.getRight() - 1, centre.y },  { 1, 0 } },
        { { centre.x, control.getY() },          { 0, -1 } },
        { { centre.x, control.getBottom() - 1 }, { 0, 1 } },
    };
    bool ringed = true, clear = true;

    for (const auto& side : sides)
    {
        const auto at = [&] (int distance)
        {
            const auto p = geometry::inPanel (side[0].x, side[0].y) + side[1] * distance;
            return shot.getPixelAt (p.x, p.y);
        };

        const auto faceAndGap = at (0) == buttonFace && at (1) == emptySlot;
        ringed = ringed && faceAndGap && at (2) == focusRing && at (3) == focusRing;
        clear = clear && faceAndGap && at (2) == emptySlot && at (3) == emptySlot;
    }

    return ringed ? Outline::ring : (clear ? Outline::none : Outline::other);
}

class PanelWindowTest : public ::testing::Test
{
protected:
    /** Starts the launcher (ending one started before) and waits for its painted panel. */
    void start (const juce::StringPairArray& environment = {})
    {
        m_launcher.reset();
        m_product = -1;
        m_medium.addShippedResources();
        m_launcher = std::make_unique<LauncherProcess> (m_medium.launcher(), environment);
        m_window = TestScreen::waitForWindow (title);
        ASSERT_NE (m_window, 0u);
        ASSERT_TRUE (TestScreen::waitUntil ([this] { return pixelAt (slotProbe (0)) == buttonFace; }));
    }

    juce::Colour pixelAt (juce::Point<int> p) const { return TestScreen::capture (m_window).getPixelAt (p.x, p.y); }

    void clickInPanel (int x, int y)
    {
        const auto p = geometry::inPanel (x, y);
        TestScreen::click (m_window, p.x, p.y);
    }

    void clickSlot (int slot) { clickInPanel (geometry::slotArea (slot).getCentreX(), geometry::slotArea (slot).getCentreY()); }

    /** Opens the product list with the mouse and picks an entry with the keyboard; the list
        opens on the current entry (before any choice, above the first). */
    void chooseProduct (int index)
    {
        clickInPanel (60, 252);
        juce::Thread::sleep (400);
        juce::StringArray keys;
        for (int i = m_product; i != index; i += (index > m_product ? 1 : -1))
            keys.add (index > m_product ? "Down" : "Up");
        keys.add ("Return");
        TestScreen::pressKeys (keys);
        m_product = index;
    }

    /** Moves the pointer onto a column slot without clicking. */
    void pointAtSlot (int slot)
    {
        const auto p = geometry::inPanel (geometry::slotArea (slot).getCentreX(), geometry::slotArea (slot).getCentreY());
        xdotool ({ "mousemove", "--window", juce::String ((juce::int64) m_window), juce::String (p.x), juce::String (p.y) });
        juce::Thread::sleep (100);
    }

    FixtureMedium m_medium { "medium with spaces" };
    std::unique_ptr<LauncherProcess> m_launcher;
    TestScreen::WindowId m_window = 0;
    int m_product = -1;
};

/** A session bus that accepts connections and never answers them. */
class SilentBus
{
public:
    SilentBus()
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const auto path = m_folder.getFile().getChildFile ("bus").getFullPathName();
        m_folder.getFile().createDirectory();
        path.copyToUTF8 (address.sun_path, sizeof (address.sun_path));
        m_socket = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);

        if (::bind (m_socket, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0 && ::listen (m_socket, 8) == 0)
            m_address = "unix:path=" + path;
    }

    ~SilentBus() { close(); }

    /** The bus goes away: a connection still waiting for it now fails. */
    void close()
    {
        if (m_socket >= 0)
            ::close (std::exchange (m_socket, -1));
    }

    const juce::String& address() const noexcept { return m_address; }

private:
    juce::TemporaryFile m_folder;
    int m_socket = -1;
    juce::String m_address;
};
} // namespace

TEST_F (PanelWindowTest, ChoosingAProductChangesTheColumnOnScreen)
{
    start();

    for (const auto& column : geometry::productColumns)
    {
        chooseProduct (column.entry);
        juce::Image shot;
        const auto matches = TestScreen::waitUntil ([&] { return geometry::showsColumn (shot = TestScreen::capture (m_window), column); });
        EXPECT_TRUE (matches) << column.product << ": "
                              << TestScreen::saveCapture (shot, juce::String ("product-") + column.product).getFullPathName();
    }
}

TEST_F (PanelWindowTest, InstallButtonsOpenPackagesOrExplainWhatIsMissing)
{
    TestDesktop desktop;
    desktop.installRecorder();
    const auto package = m_medium.addFile ("Tonmere_4_1_2/Tonmere 4.pkg");
    start (desktop.getEnvironment());

    clickSlot (0);
    const auto received = desktop.waitForRecordedArguments();
    ASSERT_TRUE (received.has_value());
    EXPECT_EQ (*received, std::vector<std::string> { package.getFullPathName().toStdString() });

    // No Vio I driver on this medium: the table's error box, then the panel as before.
    clickSlot (5);
    const auto box = TestScreen::waitForWindow ("Error", 5000);
    ASSERT_NE (box, 0u) << TestScreen::saveCapture (TestScreen::capture (m_window), "no-box").getFullPathName();
    TestScreen::pressKeys ({ "Return" });
    EXPECT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows ("Error").isEmpty(); }));
    EXPECT_TRUE (m_launcher->isRunning());
}

TEST_F (PanelWindowTest, OnLinuxInstallHandsThisSystemsPackageToTheSoftwareCentreNotTheArchiveManager)
{
    // As on GNOME: the archive manager is the default for packages, the software centre is
    // recommended beside it.
    TestDesktop desktop;
    const juce::StringArray packageTypes { "application/vnd.debian.binary-package", "application/x-rpm", "application/x-xar" };
    desktop.installApplication ("archiver", packageTypes, "GTK;Utility;Archiving;Compression", true);
    desktop.installApplication ("software", packageTypes, "GTK;System;PackageManager", false);

    m_medium.addFile ("Tonmere_4_1_2/Tonmere 4.pkg");
    const auto deb = m_medium.addFile ("Tonmere_4_1_2/tonmere_4.1.2_amd64.deb", "!<arch>\n");
    m_medium.addFile ("Tonmere_4_1_2/tonmere_4.1.2_arm64.deb");
    m_medium.addFile ("Tonmere_4_1_2/tonmere-4.1.2-1.x86_64.rpm");
    start (desktop.getEnvironment());

    clickSlot (0);
    const auto received = desktop.waitForRecordedArguments();
    ASSERT_TRUE (received.has_value());
#if defined (__x86_64__)
    EXPECT_EQ (*received, (std::vector<std::string> { "software", deb.getFullPathName().toStdString() }));
#else
    EXPECT_EQ (received->front(), "software");
#endif
    EXPECT_TRUE (TestScreen::findWindows ("Error").isEmpty());
}

TEST_F (PanelWindowTest, SpaceOnReleaseOpensABoxAndEveryWayOfClosingItGivesTheFocusBack)
{
    start();  // no installer on this medium: Install Tonmere explains that in a box
    TestScreen::pressKeys ({ "Tab" });

    // Space presses the focused button when it is let go, as on the desktop: held for a
    // second, it opens or closes no box yet.
    const auto pressSpace = []
    {
        const auto boxes = TestScreen::findWindows ("Error").size();
        xdotool ({ "keydown", "space" });
        juce::Thread::sleep (1000);
        const auto boxesWhileHeld = TestScreen::findWindows ("Error").size();
        xdotool ({ "keyup", "space" });
        EXPECT_EQ (boxesWhileHeld, boxes) << "Space acted before it was let go";
    };

    const auto openBoxWithSpace = [&]
    {
        pressSpace();
        return TestScreen::waitForWindow ("Error", 5000);
    };

    // Each opening after the first finds the focus on the button again; else Space would open
    // the product list, where the focus went before.
    struct Way { const char* name; std::function<void (TestScreen::WindowId)> close; };
    const Way ways[] = {
        { "Return", [] (auto) { TestScreen::pressKeys ({ "Return" }); } },
        { "Escape", [] (auto) { TestScreen::pressKeys ({ "Escape" }); } },
        { "Space on its button", [&] (auto) { pressSpace(); } },
        { "a click on its button", [] (auto box)
          {
              const auto area = TestScreen::bounds (box);
              TestScreen::click (box, area.getWidth() / 2, area.getHeight() - 22);
          } },
    };

    for (const auto& way : ways)
    {
        const auto box = openBoxWithSpace();
        ASSERT_NE (box, 0u) << way.name << ": " << TestScreen::saveCapture (TestScreen::capture (m_window), "no-box").getFullPathName();
        way.close (box);
        EXPECT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows ("Error").isEmpty(); })) << way.name;
    }

    EXPECT_NE (openBoxWithSpace(), 0u) << "after a click on its button";
    TestScreen::pressKeys ({ "Escape" });
    EXPECT_TRUE (m_launcher->isRunning());
}

TEST_F (PanelWindowTest, TheClosedSelectorChangesProductWithUpAndDownAndOpensWithSpaceOrAltDown)
{
    start();

    // The selector has the focus from the start. Down chooses Tessal-50 from nothing in three
    // steps, and it shows the Tessal driver but not the recording studio; Up goes back to
    // Tessal-5R, which shows the studio again.
    TestScreen::pressKeys ({ "Down", "Down", "Down" });
    EXPECT_TRUE (TestScreen::waitUntil ([this] { return pixelAt (slotProbe (1)) == emptySlot && pixelAt (slotProbe (2)) == buttonFace; }));
    TestScreen::pressKeys ({ "Up" });
    EXPECT_TRUE (TestScreen::waitUntil ([this] { return pixelAt (slotProbe (1)) == buttonFace && pixelAt (slotProbe (2)) == emptySlot; }));

    // The list is a window of its own (the framework names it "menu") while open; Escape
    // closes it without a choice.
    for (const auto* opener : { "space", "alt+Down" })
    {
        TestScreen::pressKeys ({ opener });
        EXPECT_NE (TestScreen::waitForWindow ("menu", 5000), 0u) << opener;
        TestScreen::pressKeys ({ "Escape" });
        EXPECT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows ("menu").isEmpty(); })) << opener;
    }
}

TEST_F (PanelWindowTest, QuitButtonEndsWithExitCodeZero)
{
    start();
    clickSlot (6);
    EXPECT_EQ (m_launcher->waitForExit (10000), 0);
}

TEST_F (PanelWindowTest, KeyboardReachesEveryControlAndPressesTheFocusedButton)
{
    start();
    // The selector has the focus first; six Tabs lead through the buttons to Quit.
    TestScreen::pressKeys ({ "Tab", "Tab", "Tab", "Tab", "Tab", "Tab" });
    EXPECT_TRUE (m_launcher->isRunning());
    TestScreen::pressKeys ({ "Return" });
    EXPECT_EQ (m_launcher->waitForExit (10000), 0)
        << TestScreen::saveCapture (TestScreen::capture (m_window), "keyboard").getFullPathName();
}

TEST_F (PanelWindowTest, FocusRingShowsAfterTabAndHidesOnAClick)
{
    start();

    // Which control should be ringed after each step: the selector has the focus from the start.
    struct Step { const char* name; std::function<void()> act; int ringedSlot; };
    constexpr int nothing = -2, selector = -1;
    const Step steps[] = {
        { "at start",             [] {},                                                   nothing },
        { "Tab",                  [] { TestScreen::pressKeys ({ "Tab" }); },               0 },
        { "click beside",         [this] { clickInPanel (90, 90); },                       nothing },   // focus stays
        { "Tab again",            [] { TestScreen::pressKeys ({ "Tab" }); },               1 },
        { "Shift+Tab",            [] { TestScreen::pressKeys ({ "shift+Tab" }); },         0 },
        { "click on the selector", [this]
          {
              clickInPanel (60, 252);
              juce::Thread::sleep (400);
              TestScreen::pressKeys ({ "Escape" });
          },                                                                               nothing },
        { "Shift+Tab from there", [] { TestScreen::pressKeys ({ "shift+Tab" }); },         6 },
    };

    for (const auto& step : steps)
    {
        step.act();
        juce::Image shot;
        const auto matches = TestScreen::waitUntil ([&]
        {
            shot = TestScreen::capture (m_window);
            if (outlineAround (shot, selectorArea) != (step.ringedSlot == selector ? Outline::ring : Outline::none))
                return false;
            for (int slot : { 0, 1, 6 })
                if (outlineAround (shot, geometry::slotArea (slot)) != (step.ringedSlot == slot ? Outline::ring : Outline::none))
                    return false;
            return true;
        });
        EXPECT_TRUE (matches) << step.name << ": "
                              << TestScreen::saveCapture (shot, juce::String ("focus ring ") + step.name).getFullPathName();
    }
}

TEST_F (PanelWindowTest, ADesktopThatDoesNotAnswerNeverBlocksTheWindow)
{
    TestDesktop desktop;
    desktop.installRecorder();
    m_medium.addFile ("Tonmere_4_1_2/Tonmere 4.pkg");
    SilentBus bus;
    ASSERT_TRUE (bus.address().isNotEmpty());
    auto environment = desktop.getEnvironment();
    environment.set ("DBUS_SESSION_BUS_ADDRESS", bus.address());
    start (environment);

    const auto pressed = juce::Time::getMillisecondCounter();
    clickSlot (0);

    // While the desktop is silent the window goes on answering.
    chooseProduct (2);
    EXPECT_TRUE (TestScreen::waitUntil ([this] { return pixelAt (slotProbe (1)) == emptySlot; }, 3000)) << "the window froze";

    const auto box = TestScreen::waitForWindow ("Error", 10000);
    ASSERT_NE (box, 0u) << "no box when the desktop did not answer";
    const auto waited = juce::Time::getMillisecondCounter() - pressed;
    EXPECT_GE (waited, 4500u);
    EXPECT_LE (waited, 8000u);

    // The desktop answers at last (its bus fails): the package given up stays unopened.
    bus.close();
    juce::Thread::sleep (2000);
    EXPECT_EQ (desktop.recordedCalls(), 0);

    TestScreen::pressKeys ({ "Return" });
    EXPECT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows ("Error").isEmpty(); }));
    EXPECT_TRUE (m_launcher->isRunning());
}

TEST_F (PanelWindowTest, AClickDuringASlowStartActsAtOnce)
{
    m_medium.addShippedResources();

    // A slow machine: the launcher runs 5 ms of every 50 while it starts and the click comes.
    // Events the framework takes in while it paints must not wait for the next input.
    for (int run = 0; run < 3; ++run)
    {
        LauncherProcess launcher (m_medium.launcher());
        std::atomic<bool> slow { true };
        std::thread throttle ([&launcher, &slow]
        {
            while (slow)
            {
                launcher.sendSignal (SIGSTOP);
                std::this_thread::sleep_for (std::chrono::milliseconds (45));
                launcher.sendSignal (SIGCONT);
                std::this_thread::sleep_for (std::chrono::milliseconds (5));
            }
        });

        m_window = TestScreen::waitForWindow (title, 30000);
        if (m_window != 0)
            clickSlot (6);

        juce::Thread::sleep (2500);
        slow = false;
        throttle.join();

        ASSERT_NE (m_window, 0u);
        EXPECT_EQ (launcher.waitForExit (3000), 0) << "run " << run << ": the click on Quit did not act";
    }
}

TEST_F (PanelWindowTest, OnePressOpensOneInstaller)
{
    TestDesktop desktop;
    desktop.installRecorder();
    m_medium.addFile ("Tonmere_4_1_2/Tonmere 4.pkg");
    start (desktop.getEnvironment());

    struct Gesture { const char* what; std::function<void()> perform; };
    const Gesture gestures[] = {
        { "double click",     [this] { pointAtSlot (0); xdotool ({ "click", "--repeat", "2", "--delay", "80", "1" }); } },
        { "five fast clicks", [this] { pointAtSlot (0); xdotool ({ "click", "--repeat", "5", "--delay", "150", "1" }); } },
        // The clicks left the keyboard focus on the button; the key repeats while held.
        { "Return held down", [] { xdotool ({ "keydown", "Return" }); juce::Thread::sleep (2000); xdotool ({ "keyup", "Return" }); } },
    };

    for (const auto& gesture : gestures)
    {
        const auto before = desktop.recordedCalls();
        gesture.perform();
        // The first opening may take the desktop a moment; a second would follow it.
        EXPECT_TRUE (TestScreen::waitUntil ([&] { return desktop.recordedCalls() > before; }, 10000)) << gesture.what;
        juce::Thread::sleep (1500);
        EXPECT_EQ (desktop.recordedCalls() - before, 1) << gesture.what;
    }
}

TEST_F (PanelWindowTest, AQuitWhileTheDriverConfirmationIsUpOpensNothing)
{
    TestDesktop desktop;
    desktop.installRecorder();
    for (const auto* number : { "109", "108", "105" })
        m_medium.addFile (juce::String ("ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver") + number + ".pkg");
    start (desktop.getEnvironment());

    clickSlot (2);
    ASSERT_NE (TestScreen::waitForWindow ("Confirmation", 5000), 0u);

    m_launcher->sendSignal (SIGTERM);
    EXPECT_EQ (m_launcher->waitForExit (10000), 0);
    juce::Thread::sleep (1000);
    EXPECT_EQ (desktop.recordedCalls(), 0);
}

// No loop waits for a box: while one is up the launcher answers a second launch, its window
// comes back with the box in front of it, and both go on taking input.
TEST_F (PanelWindowTest, ASecondLaunchWhileABoxIsUpBringsTheWindowBackWithTheBoxInFront)
{
    start();
    clickSlot (5);  // no Vio I driver on this medium: its button shows the not-found box
    const auto box = TestScreen::waitForWindow ("Error", 5000);
    ASSERT_NE (box, 0u);

    TestScreen::iconify (m_window);
    ASSERT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows (title).isEmpty(); }));

    LauncherProcess second (m_medium.launcher(), {}, m_launcher->home());
    EXPECT_EQ (second.waitForExit (10000), 0) << second.standardError();
    ASSERT_TRUE (TestScreen::waitUntil ([this] { return TestScreen::findWindows (title) == juce::Array<TestScreen::WindowId> { m_window }; }))
        << "the running window was not restored";

    // The click reaches the box's button only where the box is in front of the window.
    const auto area = TestScreen::bounds (box);
    TestScreen::click (box, area.getWidth() / 2, area.getHeight() - 22);
    EXPECT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows ("Error").isEmpty(); }))
        << TestScreen::saveCapture (TestScreen::capture (m_window), "box-behind-window").getFullPathName();

    clickSlot (5);
    ASSERT_NE (TestScreen::waitForWindow ("Error", 5000), 0u) << "the window takes no clicks after the box";
    TestScreen::pressKeys ({ "Escape" });
    EXPECT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows ("Error").isEmpty(); })) << "the box takes no keys";
    EXPECT_TRUE (m_launcher->isRunning());
}

TEST_F (PanelWindowTest, EveryWayTheDesktopEndsTheLauncherGivesZero)
{
    struct Ending { const char* what; std::function<void (LauncherProcess&, TestScreen::WindowId)> end; };
    const Ending endings[] = {
        { "SIGTERM",                 [] (LauncherProcess& l, TestScreen::WindowId) { l.sendSignal (SIGTERM); } },
        { "SIGHUP",                  [] (LauncherProcess& l, TestScreen::WindowId) { l.sendSignal (SIGHUP); } },
        { "display connection lost", [] (LauncherProcess&, TestScreen::WindowId w) { xdotool ({ "windowkill", juce::String ((juce::int64) w) }); } },
    };

    for (const auto& ending : endings)
    {
        for (const auto withBox : { false, true })
        {
            SCOPED_TRACE (juce::String (ending.what) + (withBox ? ", with a box open" : ""));
            start();

            // No Vio I driver on this medium: its button shows the not-found box.
            if (withBox)
            {
                clickSlot (5);
                ASSERT_NE (TestScreen::waitForWindow ("Error", 5000), 0u);
            }

            ending.end (*m_launcher, m_window);
            EXPECT_EQ (m_launcher->waitForExit (10000), 0);
        }
    }
}
