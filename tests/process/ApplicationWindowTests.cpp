#include "FixtureMedium.h"
#include "LauncherProcess.h"
#include "MainWindowGeometry.h"
#include "Screen.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const juce::String title ("ORLO Tonmere and USB Audio Device Setup");
namespace geometry = MainWindowGeometry;

bool looksLikeTheLaunchersWindow (const juce::Image& shot)
{
    const auto panel = juce::Colour (0xFF333333);
    const auto black = juce::Colours::black;
    return shot.getPixelAt (geometry::inPanel (1, 1).x, geometry::inPanel (1, 1).y) == panel
        && shot.getPixelAt (geometry::contentOrigin.x + 2, geometry::contentOrigin.y + 100) == black   // left band
        && shot.getPixelAt (geometry::contentOrigin.x + 100, geometry::contentOrigin.y) == black       // line above
        && shot.getPixelAt (geometry::contentOrigin.x + 100, geometry::contentOrigin.y + 342) == black; // band below
}

void closeWithTitleBarButton (TestScreen::WindowId window)
{
    TestScreen::click (window, geometry::closeButtonCentre.x, geometry::closeButtonCentre.y);
}

/** An X display address on this machine whose TCP port accepts connections and never answers. */
class SilentDisplay
{
public:
    SilentDisplay()
    {
        for (int number = 150; number < 250 && m_socket < 0; ++number)
        {
            m_socket = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
            address.sin_port = htons ((uint16_t) (6000 + number));

            if (::bind (m_socket, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0 && ::listen (m_socket, 4) == 0)
                m_name = "127.0.0.1:" + juce::String (number);
            else
                m_socket = (::close (m_socket), -1);
        }
    }

    ~SilentDisplay() { if (m_socket >= 0) ::close (m_socket); }

    const juce::String& name() const noexcept { return m_name; }

private:
    int m_socket = -1;
    juce::String m_name;
};
/** The names of running processes whose environment names this home folder. */
juce::StringArray processesStartedWithHome (const juce::File& home)
{
    const auto wanted = "HOME=" + home.getFullPathName().toStdString();
    juce::StringArray found;

    for (const auto& process : std::filesystem::directory_iterator ("/proc"))
    {
        // Read to the end: /proc gives its files no size.
        std::ifstream environment (process.path() / "environ", std::ios::binary);

        for (std::string variable; std::getline (environment, variable, '\0');)
            if (variable == wanted)
                found.add (juce::File (process.path().string()).getChildFile ("comm").loadFileAsString().trim());
    }

    return found;
}

/** A Japanese table whose first key carries extra attributes, or that has extra empty
    elements, each of a name of its own. */
juce::MemoryBlock japaneseTableWithNames (int extra, bool asAttributes)
{
    juce::MemoryOutputStream out;
    out << "<LocalizableStrings><Common_Language Text=\"ja\"/><Setup_YourProduct Text=\"x\"" << (asAttributes ? "" : "/>");

    for (int i = 0; i < extra; ++i)
        out << (asAttributes ? " a" + juce::String (i) + "=\"\"" : "<t" + juce::String (i) + "/>");

    out << (asAttributes ? "/>" : "") << "</LocalizableStrings>";
    return out.getMemoryBlock();
}
} // namespace

TEST (ApplicationWindow, OpensTitledFixedSizeWindowAndClosesWithExitCodeZero)
{
    FixtureMedium medium;
    medium.addShippedResources();
    LauncherProcess launcher (medium.launcher());

    const auto window = TestScreen::waitForWindow (title);
    ASSERT_NE (window, 0u) << "no window titled " << title;
    EXPECT_EQ (TestScreen::titleOf (window), title);
    EXPECT_EQ (TestScreen::bounds (window).withZeroOrigin(), geometry::window);

    juce::Image shot;
    EXPECT_TRUE (TestScreen::waitUntil ([&] { shot = TestScreen::capture (window); return looksLikeTheLaunchersWindow (shot); }))
        << TestScreen::saveCapture (shot, "window-layout").getFullPathName();

    // The minimise button must not quit.
    TestScreen::click (window, geometry::minimiseButtonCentre.x, geometry::minimiseButtonCentre.y);
    juce::Thread::sleep (300);
    EXPECT_TRUE (launcher.isRunning());

    if (TestScreen::findWindows (title).isEmpty())
        xdotool ({ "windowmap", juce::String ((juce::int64) window) });

    ASSERT_TRUE (TestScreen::waitUntil ([&] { return ! TestScreen::findWindows (title).isEmpty(); }));
    closeWithTitleBarButton (window);
    EXPECT_EQ (launcher.waitForExit (10000), 0);
}

TEST (ApplicationWindow, WithoutASessionBusItStartsNone)
{
    // No variable and no runtime folder name a bus, so no screen reader listens on one. A bus
    // started for the display would outlive the launcher, and so would the accessibility bus
    // that asking it starts.
    FixtureMedium medium;
    medium.addShippedResources();
    juce::StringPairArray environment;
    environment.set ("DBUS_SESSION_BUS_ADDRESS", {});
    LauncherProcess launcher (medium.launcher(), environment);

    const auto window = TestScreen::waitForWindow (title);
    ASSERT_NE (window, 0u) << "no window titled " << title;
    // The bus is looked for at start; a second is time enough to have started one.
    juce::Thread::sleep (1000);
    closeWithTitleBarButton (window);
    ASSERT_EQ (launcher.waitForExit (10000), 0);
    EXPECT_EQ (processesStartedWithHome (launcher.home()).joinIntoString (" "), "");
}

TEST (ApplicationWindow, TitleBarAndItsButtonsAreDrawnInTheHouseStyle)
{
    FixtureMedium medium;
    medium.addShippedResources();
    LauncherProcess launcher (medium.launcher());
    const auto window = TestScreen::waitForWindow (title);
    ASSERT_NE (window, 0u);

    const juce::Colour activeBar (0xFF595959), restingIcon (0xFF808080), hoveredIcon (0xFFFFFFFF);
    const juce::Point<int> minimiseIcon (geometry::minimiseButtonCentre.x - 4, geometry::minimiseButtonCentre.y + 3);
    const auto closeIcon = geometry::closeButtonCentre;
    juce::Image shot;

    ASSERT_TRUE (TestScreen::waitUntil ([&]
    {
        shot = TestScreen::capture (window);
        return shot.getPixelAt (3, 3) == activeBar && shot.getPixelAt (closeIcon.x, closeIcon.y) == restingIcon;
    })) << TestScreen::saveCapture (shot, "title-bar").getFullPathName();

    EXPECT_EQ (shot.getPixelAt (minimiseIcon.x, minimiseIcon.y), restingIcon);

    // The white title is centred on the window, whatever the buttons on the right.
    int left = shot.getWidth(), right = -1;
    for (int y = geometry::frame; y < geometry::frame + geometry::titleBarHeight; ++y)
        for (int x = geometry::frame; x < shot.getWidth() - geometry::frame; ++x)
            if (shot.getPixelAt (x, y) == juce::Colours::white)
                left = juce::jmin (left, x), right = juce::jmax (right, x);

    ASSERT_GT (right, left);
    EXPECT_NEAR ((left + right) / 2.0, shot.getWidth() / 2.0, 3.0);
    EXPECT_LT (right, minimiseIcon.x - 8);

    // Under the mouse the close button's picture turns white.
    TestScreen::click (window, 0, 0);  // park the pointer elsewhere first
    xdotool ({ "mousemove", "--window", juce::String ((juce::int64) window), juce::String (closeIcon.x), juce::String (closeIcon.y + 6) });
    EXPECT_TRUE (TestScreen::waitUntil ([&]
    {
        shot = TestScreen::capture (window);
        return shot.getPixelAt (closeIcon.x, closeIcon.y) == hoveredIcon;
    })) << TestScreen::saveCapture (shot, "title-bar-hover").getFullPathName();
}

TEST (ApplicationWindow, ASecondLaunchShowsTheRunningWindowInFrontAndLeaves)
{
    FixtureMedium medium;
    medium.addShippedResources();
    TemporaryFolder home;

    // Longer than a socket's address can hold (108 bytes), with the lock folder in it.
    const auto longRuntime = home.getRoot().getChildFile ("runtime-" + juce::String::repeatedString ("long", 30));
    longRuntime.createDirectory();
    ::chmod (longRuntime.getFullPathName().toRawUTF8(), 0700);

    struct Case { const char* what; juce::String runtime; };
    const Case cases[] = {
        { "the session's runtime folder", {} },
        { "a long runtime folder path",   longRuntime.getFullPathName() },
    };

    for (const auto& c : cases)
    {
        juce::StringPairArray environment;
        environment.set ("XDG_RUNTIME_DIR", c.runtime);
        LauncherProcess first (medium.launcher(), environment, home.getRoot());
        const auto window = TestScreen::waitForWindow (title);
        ASSERT_NE (window, 0u) << c.what;
        const auto boundsBefore = TestScreen::bounds (window);

        TestScreen::iconify (window);
        ASSERT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows (title).isEmpty(); })) << c.what;

        auto otherLocale = environment;
        otherLocale.set ("LANG", "ja_JP.UTF-8");
        LauncherProcess second (medium.launcher(), otherLocale, home.getRoot());
        EXPECT_EQ (second.waitForExit (10000), 0) << c.what << ": " << second.standardError();

        EXPECT_TRUE (TestScreen::waitUntil ([&] { return TestScreen::findWindows (title) == juce::Array<TestScreen::WindowId> { window }; }))
            << c.what << ": the running window was not restored";
        EXPECT_EQ (TestScreen::bounds (window), boundsBefore) << c.what;
        EXPECT_TRUE (first.isRunning()) << c.what;

        closeWithTitleBarButton (window);
        EXPECT_EQ (first.waitForExit (10000), 0) << c.what;
    }
}

TEST (ApplicationWindow, LaterLaunchesBesideAStoppedLauncherEndInTimeOrOnSigterm)
{
    FixtureMedium medium;
    medium.addShippedResources();
    LauncherProcess first (medium.launcher());
    ASSERT_NE (TestScreen::waitForWindow (title), 0u);
    first.sendSignal (SIGSTOP);

    // The stopped launcher's queue takes a few connections and then no more; it answers none,
    // so no later launch may claim it showed the window, whether it was queued or not. Each
    // ends once its 5 seconds have passed: all of them by 10 seconds after they started. Each
    // has a home of its own for its standard error, and shares the first one's runtime folder.
    juce::StringPairArray sameRuntime;
    sameRuntime.set ("XDG_RUNTIME_DIR", first.home().getChildFile ("runtime").getFullPathName());
    std::vector<std::unique_ptr<LauncherProcess>> later;
    for (int i = 0; i < 8; ++i)
        later.push_back (std::make_unique<LauncherProcess> (medium.launcher(), sameRuntime));

    for (auto& launch : later)
    {
        EXPECT_EQ (launch->waitForExit (10000), 1);
        EXPECT_EQ (launch->standardError().trim(), juce::String ("orlo-setup: the launcher already running on this display does not answer"));
    }

    // While it waits for the stopped launcher, SIGTERM ends a later launch at once.
    LauncherProcess waiting (medium.launcher(), {}, first.home());
    juce::Thread::sleep (1000);
    EXPECT_TRUE (waiting.isRunning()) << waiting.standardError();
    waiting.sendSignal (SIGTERM);
    EXPECT_EQ (waiting.waitForExit (2000), -1) << "it ended by itself, not by the signal";
    EXPECT_FALSE (waiting.isRunning()) << "SIGTERM did not end it";

    first.sendSignal (SIGCONT);
}

TEST (ApplicationWindow, AfterALauncherWasKilledTheNextComesUpAndCanBeRaised)
{
    FixtureMedium medium;
    medium.addShippedResources();
    TemporaryFolder home;
    const auto lockFolder = home.getRoot().getChildFile ("runtime/orlo-setup");
    const auto hasSocket = [&]
    {
        // A socket is no file to the framework's folder search.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator (lockFolder.getFullPathName().toStdString(), error))
            if (entry.is_socket())
                return true;
        return false;
    };

    {
        LauncherProcess crashed (medium.launcher(), {}, home.getRoot());
        ASSERT_NE (TestScreen::waitForWindow (title), 0u);
        ASSERT_TRUE (TestScreen::waitUntil (hasSocket)) << "the launcher does not listen";
        crashed.sendSignal (SIGKILL);
        crashed.waitForExit (5000);
    }

    ASSERT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows (title).isEmpty(); }));
    ASSERT_TRUE (hasSocket()) << "the killed launcher left no socket behind";

    LauncherProcess next (medium.launcher(), {}, home.getRoot());
    const auto window = TestScreen::waitForWindow (title);
    ASSERT_NE (window, 0u) << "the next launch did not come up as the first";
    TestScreen::iconify (window);
    ASSERT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows (title).isEmpty(); }));

    // Spelled otherwise, with a leading zero in its number, the display is still the same one.
    juce::StringPairArray sameDisplay;
    sameDisplay.set ("DISPLAY", "unix:0" + juce::String (std::getenv ("DISPLAY")).fromFirstOccurrenceOf (":", false, false) + ".0");
    LauncherProcess third (medium.launcher(), sameDisplay, home.getRoot());
    EXPECT_EQ (third.waitForExit (10000), 0) << third.standardError();
    EXPECT_TRUE (TestScreen::waitUntil ([&] { return TestScreen::findWindows (title) == juce::Array<TestScreen::WindowId> { window }; }))
        << "the running window was not raised";
    EXPECT_TRUE (next.isRunning());
}

TEST (ApplicationWindow, OtherUsersLocksAndPlantedFilesStopNoLaunch)
{
    FixtureMedium medium;
    medium.addShippedResources();

    // The framework's old lock, world-writable and held, as another user could leave it.
    const juce::File oldLock ("/var/tmp/juceAppLock_" + title);
    const auto hadOldLock = oldLock.exists();
    oldLock.create();
    ::chmod (oldLock.getFullPathName().toRawUTF8(), 0666);
    const auto heldLock = ::open (oldLock.getFullPathName().toRawUTF8(), O_RDWR | O_CLOEXEC);
    ::flock (heldLock, LOCK_EX | LOCK_NB);

    // Without a runtime folder the private fallback below the temporary folder is used: planted
    // as a link to somebody else's folder, it is not followed.
    juce::TemporaryFile temporary;
    const auto target = temporary.getFile().getChildFile ("elsewhere");
    target.createDirectory();
    temporary.getFile().getChildFile ("orlo-setup-" + juce::String ((int) ::getuid())).createSymbolicLink (target, true);

    juce::StringPairArray plantedFallback;
    plantedFallback.set ("XDG_RUNTIME_DIR", "");
    plantedFallback.set ("TMPDIR", temporary.getFile().getFullPathName());

    LauncherProcess planted (medium.launcher(), plantedFallback);
    const auto window = TestScreen::waitForWindow (title);
    EXPECT_NE (window, 0u) << "a planted lock stopped the launch";

    // Another user (another runtime folder) on the same display has a launcher of its own.
    LauncherProcess otherUser (medium.launcher());
    EXPECT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows (title).size() == 2; }, 10000));

    EXPECT_TRUE (target.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty())
        << "something was created through the planted link";

    ::close (heldLock);
    if (! hadOldLock)
        oldLock.deleteFile();
}

TEST (ApplicationWindow, AnotherUsersFolderUnderTheLocksNameKeepsOneWindow)
{
    FixtureMedium medium;
    medium.addShippedResources();

    // Without a runtime folder, another user has made the folder the lock would go into, and
    // the next name's too; both are theirs and private, so the user's launches meet elsewhere.
    TemporaryFolder temporary;
    ::chmod (temporary.getRoot().getFullPathName().toRawUTF8(), 01777);
    const auto name = "orlo-setup-" + juce::String ((int) ::getuid());
    for (const auto& squatted : { name, name + ".1" })
    {
        const auto folder = temporary.makeFolder (squatted);
        ASSERT_EQ (::chown (folder.getFullPathName().toRawUTF8(), 65534, 65534), 0);
        ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
    }

    juce::StringPairArray noRuntime;
    noRuntime.set ("XDG_RUNTIME_DIR", "");
    noRuntime.set ("TMPDIR", temporary.getRoot().getFullPathName());
    LauncherProcess first (medium.launcher(), noRuntime);
    const auto window = TestScreen::waitForWindow (title);
    ASSERT_NE (window, 0u) << first.standardError();

    LauncherProcess second (medium.launcher(), noRuntime);
    EXPECT_EQ (second.waitForExit (10000), 0) << second.standardError();
    EXPECT_EQ (TestScreen::findWindows (title), juce::Array<TestScreen::WindowId> { window }) << "a second window opened";
    EXPECT_TRUE (first.isRunning());
}

TEST (ApplicationWindow, WithoutADisplayItSaysSoAndEndsWithOne)
{
    FixtureMedium medium;
    medium.addShippedResources();
    SilentDisplay silent;
    ASSERT_TRUE (silent.name().isNotEmpty());

    struct Case { const char* what; juce::String display; juce::String named; };
    const Case cases[] = {
        { "DISPLAY unset",                   {},                 "\":0.0\"" },
        { "no server",                       ":4242",            "\":4242\"" },
        { "garbage",                         "garbage%%",        "\"garbage%%\"" },
        { "a server that does not answer",   silent.name(),      "\"" + silent.name() + "\"" },
    };

    for (const auto& c : cases)
    {
        juce::StringPairArray environment;
        environment.set ("DISPLAY", c.display);
        LauncherProcess launcher (medium.launcher(), environment);

        EXPECT_EQ (launcher.waitForExit (15000), 1) << c.what;
        const auto message = launcher.standardError();
        EXPECT_EQ (juce::StringArray::fromLines (message.trim()).size(), 1) << c.what << ": " << message;
        EXPECT_TRUE (message.contains ("needs an X11 display (Xwayland on a Wayland desktop)") && message.contains (c.named)) << c.what << ": " << message;
    }
}

// A program copied without its Resources folder would show buttons without captions.
TEST (ApplicationWindow, WithoutItsResourcesItSaysSoInsteadOfABlankWindow)
{
    struct Ending { const char* what; std::function<void (LauncherProcess&, TestScreen::WindowId)> end; };
    const Ending endings[] = {
        { "SIGTERM", [] (LauncherProcess& l, TestScreen::WindowId) { l.sendSignal (SIGTERM); } },
        { "the box's Quit button", [] (LauncherProcess&, TestScreen::WindowId box)
          {
              const auto area = TestScreen::bounds (box);
              TestScreen::click (box, area.getWidth() / 2, area.getHeight() - 22);
          } },
    };

    for (const auto& ending : endings)
    {
        SCOPED_TRACE (ending.what);
        FixtureMedium medium;
        ASSERT_TRUE (medium.resources().deleteRecursively());

        LauncherProcess launcher (medium.launcher());
        const auto box = TestScreen::waitForWindow ("ORLO Setup");
        ASSERT_NE (box, 0u) << launcher.standardError();
        EXPECT_TRUE (TestScreen::findWindows (title).isEmpty()) << "the launcher's window opened";

        const auto message = launcher.standardError().trim();
        EXPECT_EQ (juce::StringArray::fromLines (message).size(), 1) << message;
        EXPECT_TRUE (message.contains ("Resources folder is missing")) << message;

        ending.end (launcher, box);
        EXPECT_EQ (launcher.waitForExit (10000), 0);
    }
}

// The framework's parser takes time with the square of the distinct names: such tables are
// refused unparsed, and the window comes up in English as without the table.
TEST (ApplicationWindow, TablesOfManyNamesAreRefusedAndTheWindowComesUp)
{
    struct Case { const char* what; juce::MemoryBlock table; };
    const Case cases[] = {
        { "10,000 attributes",  japaneseTableWithNames (10000, true) },
        { "30,000 attributes",  japaneseTableWithNames (30000, true) },
        { "300,000 attributes", japaneseTableWithNames (300000, true) },
        { "300,000 elements",   japaneseTableWithNames (300000, false) },
    };

    for (const auto& c : cases)
    {
        FixtureMedium medium;
        medium.addShippedResources();
        medium.writeTable ("ja", c.table);
        juce::StringPairArray japanese;
        japanese.set ("LANG", "ja_JP.UTF-8");

        LauncherProcess launcher (medium.launcher(), japanese);
        const auto window = TestScreen::waitForWindow (title);
        ASSERT_NE (window, 0u) << c.what;
        EXPECT_TRUE (TestScreen::waitUntil ([&] { return looksLikeTheLaunchersWindow (TestScreen::capture (window)); })) << c.what;

        closeWithTitleBarButton (window);
        EXPECT_EQ (launcher.waitForExit (10000), 0) << c.what;
    }
}

// Once the launcher holds its lock it is the one to open the window; from then on a quit signal
// ends it with 0 wherever its start-up is, a large table being read included.
TEST (ApplicationWindow, AQuitSignalEndsStartUpAtAnyPointWithZero)
{
    FixtureMedium medium;
    medium.addShippedResources();
    medium.writeTable ("ja", japaneseTableWithNames (300000, true));
    juce::StringPairArray japanese;
    japanese.set ("LANG", "ja_JP.UTF-8");

    for (const auto delayMs : { 0, 20, 60, 150, 400 })
    {
        LauncherProcess launcher (medium.launcher(), japanese);
        const auto lockFolder = launcher.home().getChildFile ("runtime/orlo-setup");
        const auto holdsLock = [&]
        {
            for (const auto& lock : lockFolder.findChildFiles (juce::File::findFiles, false, "*.lock"))
            {
                const auto fd = ::open (lock.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
                const auto held = fd >= 0 && ::flock (fd, LOCK_EX | LOCK_NB) != 0;
                if (fd >= 0)
                    ::close (fd);
                if (held)
                    return true;
            }
            return false;
        };

        ASSERT_TRUE (TestScreen::waitUntil (holdsLock, 10000)) << delayMs;
        juce::Thread::sleep (5 + delayMs);
        launcher.sendSignal (SIGTERM);
        EXPECT_EQ (launcher.waitForExit (3000), 0) << "SIGTERM " << delayMs << " ms after the lock: " << launcher.standardError();
    }

    EXPECT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows (title).isEmpty(); }));
}

TEST (ApplicationWindow, StartsWithBrokenOrMissingStringTables)
{
    juce::MemoryOutputStream deep;
    for (int i = 0; i < 100000; ++i) deep << "<a>";

    const juce::String selfReference ("<!DOCTYPE T [<!ENTITY a \"x&a;\">]><T><Setup_YourProduct Text=\"&a;\"/></T>");

    struct Case { const char* what; juce::MemoryBlock table; };
    const Case cases[] = {
        { "nested 100,000 levels", deep.getMemoryBlock() },
        { "an entity that refers to itself", juce::MemoryBlock (selfReference.toRawUTF8(), selfReference.getNumBytesAsUTF8()) },
        { "binary", juce::MemoryBlock ("\x89PNG\r\n\x1a\n\xff\xfe\0\0<<<", 16) },
        { "missing", {} },
    };

    for (const auto& c : cases)
    {
        FixtureMedium medium;
        if (! c.table.isEmpty())
            medium.writeTable ("en", c.table);

        LauncherProcess launcher (medium.launcher());
        const auto window = TestScreen::waitForWindow (title);
        ASSERT_NE (window, 0u) << c.what;
        EXPECT_TRUE (TestScreen::waitUntil ([&] { return looksLikeTheLaunchersWindow (TestScreen::capture (window)); })) << c.what;

        closeWithTitleBarButton (window);
        EXPECT_EQ (launcher.waitForExit (10000), 0) << c.what;
    }
}
