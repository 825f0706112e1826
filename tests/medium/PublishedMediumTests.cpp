#include "LauncherProcess.h"
#include "MainWindowGeometry.h"
#include "NoexecMount.h"
#include "Screen.h"
#include "TemporaryFolder.h"
#include "TestDesktop.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace
{
const juce::String title ("ORLO Tonmere and USB Audio Device Setup");
namespace geometry = MainWindowGeometry;
using geometry::buttonFace;
const char* const tonmerePackage = "/Tonmere_4_1_2/Tonmere 4.pkg";
// What a Debian system opens of Tonmere: the package for its machine.
const char* const tonmereDeb = "/Tonmere_4_1_2/tonmere_4.1.2_amd64.deb";
const char* const tonmereArm64Deb = "/Tonmere_4_1_2/tonmere_4.1.2_arm64.deb";
const char* const launcherInPackage = "/ORLO Setup.app/Contents/MacOS/orlo-setup";

/** Runs the publishing script from workingFolder, where relative names are looked up. */
CommandRun publishIn (const juce::File& workingFolder, const juce::StringArray& arguments)
{
    juce::StringArray command { "env", "-C", workingFolder.getFullPathName(), "ORLO_RELEASE_DIR=" ORLO_RELEASE_DIR,
                                "bash", ORLO_PUBLISH_SCRIPT };
    command.addArray (arguments);
    return runCommand (command, 120000);
}

CommandRun publish (const juce::File& installers, const juce::File& output, const juce::StringArray& options = {})
{
    juce::StringArray arguments { installers.getFullPathName(), output.getFullPathName() };
    arguments.addArray (options);
    return publishIn (juce::File ("/"), arguments);
}

/** A symbolic link at link to target, which may be relative to the link's folder. */
void makeLink (const char* target, const juce::File& link)
{
    EXPECT_EQ (::symlink (target, link.getFullPathName().toRawUTF8()), 0) << link.getFullPathName();
}

/** The folders that autorun.sh made for copies of the launcher in a runtime folder. */
juce::Array<juce::File> privateCopies (const juce::File& runtime)
{
    return runtime.findChildFiles (juce::File::findDirectories, false, "orlo-setup.*");
}

/** Every entry below root with its kind, permissions and contents. */
std::map<juce::String, juce::String> snapshot (const juce::File& root)
{
    std::map<juce::String, juce::String> entries;

    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories))
    {
        struct stat info {};
        ::lstat (entry.getFile().getFullPathName().toRawUTF8(), &info);
        auto description = juce::String::toHexString ((int) info.st_mode);

        if (! entry.isDirectory())
        {
            juce::MemoryBlock bytes;
            entry.getFile().loadFileAsData (bytes);
            description << " " << juce::String::toHexString ((juce::int64) std::hash<std::string_view>() (
                                      { static_cast<const char*> (bytes.getData()), bytes.getSize() }));
        }

        entries[entry.getFile().getRelativePathFrom (root)] = description;
    }

    return entries;
}

/** What a showexec FAT mount shows: no file may be executed (folders can still be entered). */
void removeExecuteBits (const juce::File& root)
{
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles))
        ::chmod (entry.getFile().getFullPathName().toRawUTF8(), 0444);
}

/** A folder under another name (which may be any bytes) until the end of a test, so that
    the framework can delete it afterwards. */
struct RenamedFolder
{
    RenamedFolder (std::string original, std::string renamed)
        : from (std::move (original)), path (std::move (renamed))
    {
        EXPECT_EQ (::rename (from.c_str(), path.c_str()), 0);
    }

    ~RenamedFolder() { ::rename (path.c_str(), from.c_str()); }

    const std::string from, path;
};

/** The demo medium, published once for the whole suite and extracted from its image. */
class PublishedMediumTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TemporaryFolder>();
        const auto output = s_folder->getRoot().getChildFile ("output");
        s_publishing = publish (juce::File (ORLO_DEMO_MEDIUM), output, { "--force" });
        s_image = output.getChildFile ("ORLO_SETUP.iso");

        // Where a desktop mounts a disc may hold spaces, quotes and dollars.
        s_mountPoint = s_folder->makeFolder ("media/ORLO 'SETUP\" $HOME");
        s_extraction = runCommand ({ ORLO_OSIRROX, "-indev", s_image.getFullPathName(),
                                     "-extract", "/", s_mountPoint.getFullPathName() });
    }

    static void TearDownTestSuite() { s_folder.reset(); }

    void SetUp() override
    {
        ASSERT_EQ (s_publishing.exitCode, 0) << s_publishing.output;
        ASSERT_EQ (s_extraction.exitCode, 0) << s_extraction.output;
        // Debian packages go to an installer the desktop offers beside its default (none here),
        // the macOS ones to the recorder.
        m_desktop.installApplication ("installer", { "application/vnd.debian.binary-package" }, "System", false);
        m_desktop.installRecorder();
    }

    /** Starts command from workingFolder with the test desktop and waits for the window. */
    void start (const std::vector<std::string>& command, const std::string& workingFolder, int timeoutMs = 10000)
    {
        m_launcher = std::make_unique<LauncherProcess> (command, workingFolder, m_desktop.getEnvironment());
        m_window = TestScreen::waitForWindow (title, timeoutMs);
        ASSERT_NE (m_window, 0u) << command.front();
    }

    /** The first button shows a caption from the string table: text pixels on its face. */
    bool showsTheTablesTexts() const
    {
        const auto area = geometry::slotArea (0) + geometry::panelOrigin;
        juce::Image shot;

        return TestScreen::waitUntil ([&]
        {
            shot = TestScreen::capture (m_window);
            int textPixels = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    textPixels += shot.getPixelAt (x, y) != buttonFace ? 1 : 0;
            return textPixels > 50;
        });
    }

    void clickSlot (int slot) const
    {
        const auto centre = geometry::slotArea (slot).getCentre() + geometry::panelOrigin;
        TestScreen::click (m_window, centre.x, centre.y);
    }

    /** Presses the first button and expects the desktop's installer to be handed that exact
        package. */
    void expectTonmereOpened (const std::string& mediumRoot, const char* package = tonmereDeb) const
    {
        clickSlot (0);
        const auto received = m_desktop.waitForRecordedArguments();
        ASSERT_TRUE (received.has_value()) << m_desktop.getChildOutput();
        EXPECT_EQ (*received, (std::vector<std::string> { "installer", mediumRoot + package }));
    }

    /** What the launcher starts never inherits the variable that tells a copy its original. */
    void expectTheInstallerInheritedNoOrigin() const
    {
        const auto environment = m_desktop.recordedEnvironment();
        EXPECT_FALSE (environment.isEmpty());
        for (const auto& line : environment)
            EXPECT_FALSE (line.startsWith ("ORLO_SETUP_COPIED_FROM=")) << line;
    }

    void quitAndExpectExitCodeZero() const
    {
        clickSlot (6);
        EXPECT_EQ (m_launcher->waitForExit (10000), 0);
    }

    /** The published image, mounted noexec until the launcher and the desktop's handlers have
        ended, none of which may keep it busy. */
    const NoexecMount& mountNoexec()
    {
        m_noexecMount.emplace (s_image, s_folder->getRoot().getChildFile ("noexec/ORLO SETUP"));
        return *m_noexecMount;
    }

    static std::string mountPoint() { return s_mountPoint.getFullPathName().toStdString(); }

    static std::string copyOfTheMedium (const TemporaryFolder& folder, const char* name)
    {
        const auto copy = folder.makeFolder (name);
        EXPECT_EQ (runCommand ({ "cp", "-R", s_mountPoint.getFullPathName() + "/.", copy.getFullPathName() }).exitCode, 0);
        return copy.getFullPathName().toStdString();
    }

    std::optional<NoexecMount> m_noexecMount;
    TestDesktop m_desktop;
    std::unique_ptr<LauncherProcess> m_launcher;
    TestScreen::WindowId m_window = 0;

    static inline std::unique_ptr<TemporaryFolder> s_folder;
    static inline juce::File s_mountPoint, s_image;
    static inline CommandRun s_publishing, s_extraction;
};
} // namespace

TEST_F (PublishedMediumTest, WindowsSeesTheLauncherAndItsAutorunInfUnderTheirJolietNames)
{
    // Windows reads a disc's Joliet tree, not its Rock Ridge one.
    const auto joliet = [] (const juce::StringArray& commands)
    {
        juce::StringArray command { ORLO_OSIRROX, "-rockridge", "off", "-joliet", "on", "-indev", s_image.getFullPathName() };
        command.addArray (commands);
        return runCommand (command, 60000, false);
    };

    const auto listing = joliet ({ "-find", "/", "-type", "f" });
    ASSERT_EQ (listing.exitCode, 0) << listing.output;

    for (const auto* name : { "/autorun.inf", "/ORLO Setup.app/Contents/MacOS/orlo-setup.exe",
                              "/ORLO Setup.app/Contents/Resources/ja.lproj/LocalizableStrings.xml",
                              "/Tonmere_4_1_2/Tonmere-4.1.2-x64.msi",
                              "/ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg" })
        EXPECT_TRUE (listing.output.contains (juce::String ("'") + name + "'")) << name << "\n" << listing.output;

    const TemporaryFolder folder;
    const auto autorun = folder.getRoot().getChildFile ("autorun.inf");
    ASSERT_EQ (joliet ({ "-osirrox", "on", "-extract", "/autorun.inf", autorun.getFullPathName() }).exitCode, 0);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (autorun.loadFileAsData (bytes));
    const auto text = bytes.toString();
    // Windows reads the file's lines by CR LF; the program it names lies where it says.
    EXPECT_EQ (juce::StringArray::fromTokens (text, "\n", {}).size() - 1, text.retainCharacters ("\r").length()) << text;
    EXPECT_TRUE (text.contains ("open=\"ORLO Setup.app\\Contents\\MacOS\\orlo-setup.exe\"\r\n")) << text;
    EXPECT_TRUE (text.contains ("icon=ORLO Setup.app\\Contents\\MacOS\\orlo-setup.exe,0\r\n")) << text;
}

TEST_F (PublishedMediumTest, AutorunStartsTheLauncherWithAndWithoutExecuteBits)
{
    // GNOME runs autorun.sh through the shell even where the mount grants no execute bit.
    struct Case { const char* what; std::function<void()> mount; std::vector<std::string> command; };
    const Case cases[] = {
        { "as the image records it", [] {}, { mountPoint() + "/autorun.sh" } },
        { "on a showexec mount", [] { removeExecuteBits (s_mountPoint); }, { "/bin/sh", "autorun.sh" } },
    };

    for (const auto& c : cases)
    {
        c.mount();
        start (c.command, mountPoint());
        EXPECT_TRUE (showsTheTablesTexts()) << c.what;
        expectTonmereOpened (mountPoint());
        quitAndExpectExitCodeZero();
    }
}

TEST_F (PublishedMediumTest, AutorunRunsAPrivateCopyFromANoexecMountAndRemovesItAfterwards)
{
    const auto& mount = mountNoexec();

    // Desktops with SELinux give every file a context, and folders may carry ACLs: the copy's
    // folder is judged by its owner and mode alone.
    struct Case { const char* what; std::function<void (const juce::File&)> prepareRuntimeFolder; };
    const Case cases[] = {
        { "a plain runtime folder", [] (const juce::File&) {} },
        { "a runtime folder with a default ACL", [] (const juce::File& runtime)
          { EXPECT_EQ (runCommand ({ "setfacl", "-d", "-m", "u:nobody:---", runtime.getFullPathName() }).exitCode, 0); } },
    };

    for (const auto& c : cases)
    {
        TemporaryFolder home;
        const auto runtime = home.makeFolder ("runtime");
        ::chmod (runtime.getFullPathName().toRawUTF8(), 0700);
        c.prepareRuntimeFolder (runtime);
        auto environment = m_desktop.getEnvironment();
        environment.set ("XDG_RUNTIME_DIR", runtime.getFullPathName());

        m_launcher = std::make_unique<LauncherProcess> (std::vector<std::string> { "/bin/sh", "autorun.sh" }, mount.root(), environment);
        m_window = TestScreen::waitForWindow (title);
        ASSERT_NE (m_window, 0u) << c.what << ": " << m_launcher->standardError();

        // The copy reads its texts and finds its installers on the medium.
        EXPECT_TRUE (showsTheTablesTexts()) << c.what;
        expectTonmereOpened (mount.root());
        expectTheInstallerInheritedNoOrigin();

        const auto copies = privateCopies (runtime);
        ASSERT_EQ (copies.size(), 1) << c.what;
        struct stat info {};
        ASSERT_EQ (::lstat (copies[0].getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_TRUE (S_ISDIR (info.st_mode));
        EXPECT_EQ (info.st_mode & 07777, 0700u);
        EXPECT_EQ (info.st_uid, ::geteuid());
        EXPECT_EQ (copies[0].findChildFiles (juce::File::findFilesAndDirectories, true).size(), 1)
            << "only the program file is copied";

        quitAndExpectExitCodeZero();
        EXPECT_TRUE (privateCopies (runtime).isEmpty()) << c.what;
    }
}

// Where another user may rename entries of the folder the copy would go into, they could put a
// program of their own in its place before it runs: such folders are never used.
TEST_F (PublishedMediumTest, AutorunNeverRunsACopyThatAnotherUserCouldSwap)
{
    const auto& mount = mountNoexec();
    TemporaryFolder folder;
    const auto shared = folder.makeFolder ("shared");
    ::chmod (shared.getFullPathName().toRawUTF8(), 0777);
    const auto payloadRan = shared.getChildFile ("payload-ran");
    const auto payload = folder.makeFile ("payload", "#!/bin/sh\ntouch '" + payloadRan.getFullPathName() + "'\n");
    ::chmod (payload.getFullPathName().toRawUTF8(), 0755);
    // The desktop's notification, when no place is left, is shown at once.
    const auto notifier = folder.makeFile ("tools/notify-send", "#!/bin/sh\nexit 0\n");
    notifier.setExecutePermission (true);

    // Another user swaps every new copy's folder for one that holds their own program.
    const auto attack = "while :; do for d in \"$1\"/orlo-setup.*; do case $d in *.taken | *'*') continue ;; esac; "
                        "mv \"$d\" \"$d.taken\" && mkdir \"$d\" && cp \"$2\" \"$d/orlo-setup\"; done; done";
    LauncherProcess attacker ({ "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "/bin/sh", "-c", attack,
                                "sh", shared.getFullPathName().toStdString(), payload.getFullPathName().toStdString() }, "/");

    // With the runtime folder or the temporary folder unsafe, or named by a relative path, the
    // copy goes to /tmp, whose sticky bit protects it. (Where /tmp cannot hold it either, the
    // user is told: AutorunTellsTheUserWhyItCannotStart.)
    struct Case { const char* what; juce::String runtime, temporary; bool starts; };
    const Case cases[] = {
        { "the runtime folder", shared.getFullPathName(), {}, true },
        { "no runtime folder, and the temporary folder", {}, shared.getFullPathName(), true },
        { "the runtime folder, and a relative temporary folder", shared.getFullPathName(), "rel", true },
    };

    for (const auto& c : cases)
    {
        auto environment = m_desktop.getEnvironment();
        environment.set ("XDG_RUNTIME_DIR", c.runtime);
        environment.set ("TMPDIR", c.temporary);
        environment.set ("PATH", notifier.getParentDirectory().getFullPathName() + ":" + environment["PATH"]);
        m_launcher = std::make_unique<LauncherProcess> (std::vector<std::string> { "/bin/sh", "autorun.sh" }, mount.root(), environment);

        if (c.starts)
        {
            m_window = TestScreen::waitForWindow (title);
            ASSERT_NE (m_window, 0u) << c.what << ": " << m_launcher->standardError();
            EXPECT_TRUE (showsTheTablesTexts()) << c.what;
            expectTonmereOpened (mount.root());
            EXPECT_TRUE (privateCopies (shared).isEmpty()) << c.what << ": the copy runs where others may write";
            quitAndExpectExitCodeZero();
        }
        else
        {
            EXPECT_EQ (m_launcher->waitForExit (10000), 126) << c.what;
            EXPECT_TRUE (m_launcher->standardError().contains ("this medium does not allow programs to run from it")) << c.what;
        }

        EXPECT_FALSE (payloadRan.exists()) << c.what;
        EXPECT_TRUE (privateCopies (shared).isEmpty()) << c.what << ": a copy was made where others may write";
    }
}

// The variable that tells a copy its original counts only for the copy autorun.sh made: from
// outside it cannot move the launcher to another medium.
TEST_F (PublishedMediumTest, AnOutsideOriginalCannotMoveTheLauncherToAnotherMedium)
{
    TemporaryFolder elsewhere;
    const auto other = copyOfTheMedium (elsewhere, "other");

    struct Case { const char* what; std::vector<std::string> command; };
    const Case cases[] = {
        { "through autorun.sh", { "/bin/sh", "autorun.sh" } },
        { "started directly", { "/lib64/ld-linux-x86-64.so.2", mountPoint() + launcherInPackage } },
    };

    for (const auto& c : cases)
    {
        auto environment = m_desktop.getEnvironment();
        environment.set ("ORLO_SETUP_COPIED_FROM", juce::String (other + launcherInPackage));
        m_launcher = std::make_unique<LauncherProcess> (c.command, mountPoint(), environment);
        m_window = TestScreen::waitForWindow (title);
        ASSERT_NE (m_window, 0u) << c.what;

        expectTonmereOpened (mountPoint());
        expectTheInstallerInheritedNoOrigin();
        quitAndExpectExitCodeZero();
    }
}

TEST_F (PublishedMediumTest, AutorunTellsTheUserWhereNoWayStartsTheLauncher)
{
    const auto& mount = mountNoexec();
    // The tools lie outside /tmp, which allows no programs to autorun.sh here (below).
    const juce::String temporary (std::getenv ("TMPDIR") != nullptr ? std::getenv ("TMPDIR") : "");
    ::setenv ("TMPDIR", "/var/tmp", 1);
    TemporaryFolder folder;
    temporary.isEmpty() ? ::unsetenv ("TMPDIR") : ::setenv ("TMPDIR", temporary.toRawUTF8(), 1);
    const auto noLauncher = folder.makeFolder ("no-launcher");
    s_mountPoint.getChildFile ("autorun.sh").copyFileTo (noLauncher.getChildFile ("autorun.sh"));

    // Desktop tools that write down what they were asked to show, or fail.
    const auto tools = folder.makeFolder ("tools");
    const auto record = folder.getRoot().getChildFile ("shown");
    const auto addTool = [&] (const char* name, int exitCode)
    {
        tools.getChildFile (name).replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + record.getFullPathName()
                                                   + "'\nexit " + juce::String (exitCode) + "\n", false, false, "\n");
        tools.getChildFile (name).setExecutePermission (true);
    };

    // The medium carries launchers for x86-64 and aarch64; this machine has no aarch64 loader.
    const char* const unsupported = "made for 64-bit PCs (x86-64) and for 64-bit ARM systems (aarch64)";
    const char* const noexec = "this medium does not allow programs to run from it";
    struct Case { const char* what; std::string medium; const char* machine; std::map<const char*, int> tools; const char* shownBy, *text; };
    const Case cases[] = {
        { "noexec, no runtime folder", mount.root(), "x86_64", { { "notify-send", 0 }, { "xmessage", 0 } }, "notify-send", noexec },
        { "noexec, notifications fail", mount.root(), "x86_64", { { "notify-send", 1 }, { "zenity", 0 } }, "zenity", noexec },
        { "launcher missing", noLauncher.getFullPathName().toStdString(), "x86_64", { { "xmessage", 0 } }, "xmessage",
          "The setup program is missing from this medium" },
        { "a 32-bit ARM system", mount.root(), "armv7l", { { "xmessage", 0 } }, "xmessage", unsupported },
        { "a 64-bit ARM kernel with a 32-bit system", mount.root(), "aarch64", { { "xmessage", 0 } }, "xmessage", unsupported },
    };
    ASSERT_FALSE (juce::File ("/lib/ld-linux-aarch64.so.1").exists()) << "this machine runs aarch64 programs itself";

    for (const auto& c : cases)
    {
        // Only these tools and the few programs autorun.sh needs are on its PATH, with a uname
        // that names the machine of the case.
        tools.deleteRecursively();
        tools.createDirectory();
        record.deleteFile();

        for (const auto* program : { "id", "stat", "mktemp", "cp", "chmod", "rm" })
            juce::File ("/bin").getChildFile (program).createSymbolicLink (tools.getChildFile (program), false);

        tools.getChildFile ("uname").replaceWithText (juce::String ("#!/bin/sh\necho ") + c.machine + "\n", false, false, "\n");
        tools.getChildFile ("uname").setExecutePermission (true);

        for (const auto& [name, exitCode] : c.tools)
            addTool (name, exitCode);

        // Neither the runtime folder nor the temporary folder can hold a copy here, nor /tmp:
        // autorun.sh runs in a mount namespace of its own in which /tmp allows no programs. The
        // test's container has made its mounts private already; in a chroot unshare could not
        // make the root private itself (no mount point), so it leaves propagation as it is.
        juce::StringPairArray environment;
        environment.set ("PATH", tools.getFullPathName());
        environment.set ("XDG_RUNTIME_DIR", mount.folder().getFullPathName());
        environment.set ("TMPDIR", mount.folder().getFullPathName());

        LauncherProcess autorun ({ "/usr/bin/unshare", "--mount", "--propagation", "unchanged", "/bin/sh", "-c",
                                   "/bin/mount --rbind /tmp /tmp && /bin/mount -o remount,bind,noexec /tmp && exec /bin/sh autorun.sh" },
                                 c.medium, environment);
        EXPECT_EQ (autorun.waitForExit (10000), 126) << c.what;
        EXPECT_TRUE (autorun.standardError().contains (c.text)) << c.what << ": " << autorun.standardError();

        const auto shown = juce::StringArray::fromLines (record.loadFileAsString());
        EXPECT_TRUE (shown[0].endsWith (juce::String ("/") + c.shownBy)) << c.what << ": " << shown.joinIntoString ("|");
        EXPECT_TRUE (shown.joinIntoString ("\n").contains (c.text)) << c.what;
    }
}

TEST_F (PublishedMediumTest, RunsOnDebian11WithThatSystemsLibraries)
{
    // Only Debian 11's C library, X, fontconfig, FreeType and GIO exist in there; the test's
    // folders (medium, desktop configuration, home) and its display's socket are under /tmp.
    // The 64-bit ARM system runs under emulation, its programs several times slower.
    ASSERT_TRUE (s_mountPoint.isAChildOf (juce::File ("/tmp")));

    struct Case { const char* system; const char* package; };
    for (const auto& c : { Case { "desktop", tonmereDeb }, Case { "desktop-arm64", tonmereArm64Deb } })
    {
        start ({ ORLO_BULLSEYE_ROOT, "run", c.system, "--bind", "/tmp:/tmp", "--keep-environment",
                 "/bin/sh", "-c", "cd \"$1\" && exec /bin/sh autorun.sh", "sh", mountPoint() }, "/", 60000);

        EXPECT_TRUE (showsTheTablesTexts()) << c.system;
        expectTonmereOpened (mountPoint(), c.package);
        quitAndExpectExitCodeZero();
    }
}

TEST_F (PublishedMediumTest, PressingEveryButtonLeavesTheMediumAsItWas)
{
    const auto before = snapshot (s_mountPoint);
    start ({ "/bin/sh", "autorun.sh" }, mountPoint());

    // Slot 5 is missing on the demo medium, slot 2 asks first; slot 3 is blank. Slot 1 lacks its
    // macOS package, but opens its Debian one here.
    const std::map<int, const char*> boxes { { 2, "Confirmation" }, { 5, "Error" } };

    for (int slot = 0; slot < 6; ++slot)
    {
        clickSlot (slot);

        if (const auto box = boxes.find (slot); box != boxes.end())
        {
            ASSERT_NE (TestScreen::waitForWindow (box->second, 5000), 0u) << "slot " << slot;
            TestScreen::pressKeys ({ "Return" });
            ASSERT_TRUE (TestScreen::waitUntil ([&] { return TestScreen::findWindows (box->second).isEmpty(); }));
        }

        juce::Thread::sleep (300);
    }

    quitAndExpectExitCodeZero();
    EXPECT_EQ (snapshot (s_mountPoint), before);
}

TEST_F (PublishedMediumTest, FindsItsMediumHoweverItIsStarted)
{
    TemporaryFolder elsewhere;
    const auto root = elsewhere.getRoot().getFullPathName().toStdString();

    // Through the dynamic loader, from a copy that grants no execute permission.
    const auto unexecutable = copyOfTheMedium (elsewhere, "unexecutable");
    removeExecuteBits (juce::File (unexecutable));

    // Through a symbolic link placed elsewhere: the link's target decides.
    const auto linked = copyOfTheMedium (elsewhere, "linked");
    const auto link = root + "/orlo-setup";
    juce::File (linked + launcherInPackage).createSymbolicLink (juce::File (link), false);

    // A disc labelled in a legacy encoding is mounted under a name that is not UTF-8 text.
    const auto legacy = copyOfTheMedium (elsewhere, "legacy");
    const RenamedFolder legacyName (legacy, root + "/med-\xe9\xff");

    struct Case { const char* what; std::vector<std::string> command; std::string workingFolder, mediumRoot; };
    const Case cases[] = {
        { "through the dynamic loader", { "/lib64/ld-linux-x86-64.so.2", unexecutable + launcherInPackage }, "/", unexecutable },
        { "through a symbolic link", { link }, "/", linked },
        { "from a folder named in a legacy encoding", { "/bin/sh", "autorun.sh" }, legacyName.path, legacyName.path },
    };

    for (const auto& c : cases)
    {
        start (c.command, c.workingFolder);
        EXPECT_TRUE (showsTheTablesTexts()) << c.what;
        expectTonmereOpened (c.mediumRoot);
        quitAndExpectExitCodeZero();
    }
}

TEST_F (PublishedMediumTest, PublishingRefusesAMediumWithAMissingPackage)
{
    const auto output = s_folder->getRoot().getChildFile ("refused");
    const auto run = publish (juce::File (ORLO_DEMO_MEDIUM), output);

    EXPECT_EQ (run.exitCode, 1) << run.output;
    EXPECT_TRUE (run.output.contains ("\"TonmereRecordingStudio_1_2_0/Tonmere Recording Studio.pkg\" is missing")) << run.output;
    EXPECT_TRUE (run.output.contains ("nothing was published")) << run.output;
    EXPECT_FALSE (output.exists());
}

TEST_F (PublishedMediumTest, PublishingStaysInsideOddlyNamedFolders)
{
    // Each odd name has a plain sibling that trimming or misreading the name would reach.
    TemporaryFolder folder;
    const juce::String installersName ("-inst\x1b[m\n"), outputName ("-out\n");
    const auto installers = juce::File (copyOfTheMedium (folder, installersName.toRawUTF8()));
    folder.makeFile ("-inst\x1b[m/decoy.pkg");
    const auto keep = folder.makeFile ("-out/keep.iso", "keep");
    folder.makeFile ("-out/medium/keep", "keep");
    const auto untouched = snapshot (folder.getRoot().getChildFile ("-out"));

    const auto run = publishIn (folder.getRoot(), { "--force", "--", installersName, outputName });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_FALSE (run.output.contains ("\x1b")) << "a terminal escape reached the messages";

    const auto output = folder.getRoot().getChildFile (outputName);
    EXPECT_TRUE (output.getChildFile ("ORLO_SETUP.iso").existsAsFile());
    EXPECT_TRUE (output.getChildFile ("medium").getChildFile (tonmerePackage + 1).existsAsFile());
    EXPECT_FALSE (output.getChildFile ("medium/decoy.pkg").exists());
    EXPECT_EQ (snapshot (folder.getRoot().getChildFile ("-out")), untouched);
    EXPECT_TRUE (keep.existsAsFile());
    EXPECT_TRUE (installers.isDirectory());
}

TEST_F (PublishedMediumTest, PublishingRefusesFoldersItCannotResolveOrThatOverlap)
{
    TemporaryFolder folder;
    const auto installers = juce::File (copyOfTheMedium (folder, "installers"));
    const auto link = folder.getRoot().getChildFile ("linked");
    makeLink ("installers", link);

    struct Case { const char* what; juce::String installers, output; const char* message; };
    const Case cases[] = {
        { "output inside, through a link", link.getFullPathName(), installers.getFullPathName() + "/published",
          "must not lie inside the installers folder" },
        { "installers inside the output", installers.getFullPathName(), folder.getRoot().getFullPathName(),
          "must not lie inside the output folder" },
        { "no installers folder", installers.getFullPathName() + "\n", folder.getRoot().getFullPathName() + "/out",
          "not a folder" },
        { "no parent for the output", installers.getFullPathName(), folder.getRoot().getFullPathName() + "/none/out",
          "the output folder cannot be resolved" },
    };

    for (const auto& c : cases)
    {
        const auto before = snapshot (folder.getRoot());
        const auto run = publishIn (folder.getRoot(), { "--force", c.installers, c.output });
        EXPECT_EQ (run.exitCode, 1) << c.what << ": " << run.output;
        EXPECT_TRUE (run.output.contains (c.message)) << c.what << ": " << run.output;
        EXPECT_EQ (snapshot (folder.getRoot()), before) << c.what;
    }
}

TEST_F (PublishedMediumTest, PublishingCopiesLinksInsideAsWhatTheyPointTo)
{
    TemporaryFolder folder;
    const auto installers = juce::File (copyOfTheMedium (folder, "installers"));
    const auto version = installers.getChildFile ("Tonmere_4_1_2");
    ASSERT_TRUE (version.moveFileTo (folder.makeFolder ("installers/store").getChildFile ("Tonmere_4_1_2")));
    makeLink ("store/Tonmere_4_1_2", version);
    const auto output = folder.getRoot().getChildFile ("output");

    const auto run = publish (installers, output, { "--force" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto published = output.getChildFile ("medium/Tonmere_4_1_2");
    EXPECT_FALSE (published.isSymbolicLink());
    EXPECT_TRUE (published.getChildFile ("Tonmere 4.pkg").existsAsFile());
}

TEST_F (PublishedMediumTest, PublishingRefusesLinksLeavingTheFolderAndSpecialFiles)
{
    struct Case { const char* what; std::function<void (const juce::File&)> add; const char* message; };
    const Case cases[] = {
        { "a version folder linked outside", [] (const juce::File& i) { makeLink (s_folder->getRoot().getFullPathName().toRawUTF8(), i.getChildFile ("Tonmere_9_9_9")); },
          "points outside the installers folder" },
        { "a link to the root", [] (const juce::File& i) { makeLink ("/", i.getChildFile ("Tonmere_9_9_9")); },
          "points outside the installers folder" },
        { "a link loop", [] (const juce::File& i) { makeLink ("Tonmere_9_9_9", i.getChildFile ("Tonmere_9_9_9")); },
          "points to nothing or round in a loop" },
        { "a link to a folder holding it", [] (const juce::File& i) { makeLink ("..", i.getChildFile ("Tonmere_4_1_2/Tonmere_9_9_9")); },
          "points to a folder that holds it" },
        { "a named pipe", [] (const juce::File& i) { ::mkfifo (i.getChildFile ("Tonmere_9_9_9").getFullPathName().toRawUTF8(), 0644); },
          "is neither a file nor a folder" },
    };

    for (const auto& c : cases)
    {
        TemporaryFolder folder;
        const auto installers = juce::File (copyOfTheMedium (folder, "installers"));
        c.add (installers);
        const auto output = folder.getRoot().getChildFile ("output");

        const auto run = publish (installers, output, { "--force" });
        EXPECT_EQ (run.exitCode, 1) << c.what << ": " << run.output;
        EXPECT_TRUE (run.output.contains (c.message)) << c.what << ": " << run.output;
        EXPECT_TRUE (run.output.contains ("Tonmere_9_9_9")) << c.what << ": the entry is not named";
        EXPECT_FALSE (output.exists()) << c.what;
    }
}

// The launcher picks a Linux or Windows package by its name alone: a name that lies would hand the
// desktop another version, another machine's program or no package at all.
TEST_F (PublishedMediumTest, PublishingRefusesPackagesThatAreNotWhatTheirNamesSay)
{
    using Write = std::function<void (const juce::File& installers, const juce::File& file)>;
    const auto copyOf = [] (const char* source) -> Write
    {
        return [source] (const juce::File& installers, const juce::File& file)
        { ASSERT_TRUE (installers.getChildFile (source).copyFileTo (file)) << source; };
    };
    const auto text = [] (const juce::File&, const juce::File& file) { file.replaceWithText ("not a package\n"); };
    // rpm reads a text file as a list of packages to query, unless told not to.
    const Write listOfRealPackages = [] (const juce::File& installers, const juce::File& file)
    {
        const auto real = installers.getSiblingFile ("tonmere-4.1.2-1.aarch64.rpm");
        installers.getChildFile ("Tonmere_4_1_2/tonmere-4.1.2-1.aarch64.rpm").copyFileTo (real);
        file.replaceWithText (real.getFullPathName() + "\n");
    };
    const char* const deb = "Tonmere_4_1_2/tonmere_4.1.2_amd64.deb";
    const char* const rpm = "Tonmere_4_1_2/tonmere-4.1.2-1.x86_64.rpm";
    const char* const studioRpm = "TonmereRecordingStudio_1_2_0/tonmere-recording-studio-1.2.0-1.noarch.rpm";
    const char* const msi = "Tonmere_4_1_2/Tonmere-4.1.2-x64.msi";

    struct Case { const char* what; const char* name; Write write; const char* message; };
    const Case cases[] = {
        { "a .deb for another machine", "tonmere_4.1.2_arm64.deb", copyOf (deb), "its Architecture is amd64, its name says arm64" },
        { "a .deb of another version", "tonmere_4.1.3_amd64.deb", copyOf (deb), "its Version is 4.1.2, its name says 4.1.3" },
        { "a .deb of another package", "tonmere-recording-studio_4.1.2_amd64.deb", copyOf (deb),
          "its Package is tonmere, its name says tonmere-recording-studio" },
        { "an .rpm of another release", "tonmere-4.1.2-2.x86_64.rpm", copyOf (rpm), "its Release is 1, its name says 2" },
        { "an .rpm for another machine", "tonmere-4.1.2-1.aarch64.rpm", copyOf (rpm), "its Arch is x86_64, its name says aarch64" },
        { "an .rpm of another package", "tonmere-1.2.0-1.noarch.rpm", copyOf (studioRpm),
          "its Name is tonmere-recording-studio, its name says tonmere" },
        { "text named as a .deb", "tonmere_4.1.2_amd64.deb", text, "cannot be read as a Debian package" },
        { "text named as an .rpm", "tonmere-4.1.2-1.x86_64.rpm", text, "cannot be read as an rpm package" },
        { "a list of real packages named as an .rpm", "tonmere-4.1.2-1.aarch64.rpm", listOfRealPackages,
          "cannot be read as an rpm package" },
        { "an .msi of another version", "Tonmere-4.1.3-x64.msi", copyOf (msi), "its ProductVersion is 4.1.2, its name says 4.1.3" },
        { "an .msi for another platform", "Tonmere-4.1.2-x86.msi", copyOf (msi), "its Platform is x64, its name says x86" },
        { "an .msi of another product", "TonmereStudio-4.1.2-x64.msi", copyOf (msi), "its ProductName is Tonmere, its name says TonmereStudio" },
        { "text named as an .msi", "Tonmere-4.1.2-x64.msi", text, "cannot be read as a Windows Installer package" },
        { "text named as a setup program", "Tonmere-4.1.2-x64.exe", text, "is not a Windows program" },
    };

    for (const auto& c : cases)
    {
        TemporaryFolder folder;
        const auto installers = juce::File (copyOfTheMedium (folder, "installers"));
        c.write (installers, installers.getChildFile ("Tonmere_4_1_2").getChildFile (c.name));
        const auto output = folder.getRoot().getChildFile ("output");

        const auto run = publish (installers, output, { "--force" });
        EXPECT_EQ (run.exitCode, 1) << c.what << ": " << run.output;
        EXPECT_TRUE (run.output.contains (c.message)) << c.what << ": " << run.output;
        EXPECT_TRUE (run.output.contains (juce::String ("Tonmere_4_1_2/") + c.name)) << c.what << ": the file is not named";
        EXPECT_TRUE (run.output.contains ("nothing was published")) << c.what;
        EXPECT_FALSE (output.exists()) << c.what;
    }
}
