#include "LauncherProcess.h"
#include "MainWindowGeometry.h"
#include "Screen.h"
#include "TemporaryFolder.h"
#include "TestDesktop.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <string_view>

namespace
{
const juce::String title ("ORLO Tonmere and USB Audio Device Setup");
namespace geometry = MainWindowGeometry;
const juce::Colour buttonFace (0xFF1A1A1A);
const char* const tonmerePackage = "/Tonmere_4_1_2/Tonmere 4.pkg";
const char* const launcherInPackage = "/ORLO Setup.app/Contents/MacOS/orlo-setup";

CommandRun publish (const juce::File& installers, const juce::File& output, const juce::StringArray& options = {})
{
    juce::StringArray command { "env", "ORLO_RELEASE_DIR=" ORLO_RELEASE_DIR, "bash", ORLO_PUBLISH_SCRIPT };
    command.addArray ({ installers.getFullPathName(), output.getFullPathName() });
    command.addArray (options);
    return runCommand (command, 120000);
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

        // Where a desktop mounts a disc may hold spaces, quotes and dollars.
        s_mountPoint = s_folder->makeFolder ("media/ORLO 'SETUP\" $HOME");
        s_extraction = runCommand ({ ORLO_OSIRROX, "-indev", output.getChildFile ("ORLO_SETUP.iso").getFullPathName(),
                                     "-extract", "/", s_mountPoint.getFullPathName() });
    }

    static void TearDownTestSuite() { s_folder.reset(); }

    void SetUp() override
    {
        ASSERT_EQ (s_publishing.exitCode, 0) << s_publishing.output;
        ASSERT_EQ (s_extraction.exitCode, 0) << s_extraction.output;
        m_desktop.installRecorder();
    }

    /** Starts command from workingFolder with the test desktop and waits for the window. */
    void start (const std::vector<std::string>& command, const std::string& workingFolder)
    {
        m_launcher = std::make_unique<LauncherProcess> (command, workingFolder, m_desktop.getEnvironment());
        m_window = TestScreen::waitForWindow (title);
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

    /** Presses the first button and expects the desktop to be handed that exact package. */
    void expectTonmereOpened (const std::string& mediumRoot) const
    {
        clickSlot (0);
        const auto received = m_desktop.waitForRecordedArguments();
        ASSERT_TRUE (received.has_value()) << m_desktop.getChildOutput();
        EXPECT_EQ (*received, std::vector<std::string> { mediumRoot + tonmerePackage });
    }

    void quitAndExpectExitCodeZero() const
    {
        clickSlot (6);
        EXPECT_EQ (m_launcher->waitForExit (10000), 0);
    }

    static std::string mountPoint() { return s_mountPoint.getFullPathName().toStdString(); }

    static std::string copyOfTheMedium (const TemporaryFolder& folder, const char* name)
    {
        const auto copy = folder.makeFolder (name);
        EXPECT_EQ (runCommand ({ "cp", "-R", s_mountPoint.getFullPathName() + "/.", copy.getFullPathName() }).exitCode, 0);
        return copy.getFullPathName().toStdString();
    }

    TestDesktop m_desktop;
    std::unique_ptr<LauncherProcess> m_launcher;
    TestScreen::WindowId m_window = 0;

    static inline std::unique_ptr<TemporaryFolder> s_folder;
    static inline juce::File s_mountPoint;
    static inline CommandRun s_publishing, s_extraction;
};
} // namespace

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

TEST_F (PublishedMediumTest, RunsOnDebian11WithThatSystemsLibraries)
{
    // Only Debian 11's C library, X, fontconfig, FreeType and GIO exist in there; the test's
    // folders (medium, desktop configuration, home) and its display's socket are under /tmp.
    ASSERT_TRUE (s_mountPoint.isAChildOf (juce::File ("/tmp")));
    start ({ ORLO_BULLSEYE_ROOT, "run", "desktop", "--bind", "/tmp:/tmp", "--keep-environment",
             "/bin/sh", "-c", "cd \"$1\" && exec /bin/sh autorun.sh", "sh", mountPoint() }, "/");

    EXPECT_TRUE (showsTheTablesTexts());
    expectTonmereOpened (mountPoint());
    quitAndExpectExitCodeZero();
}

TEST_F (PublishedMediumTest, PressingEveryButtonLeavesTheMediumAsItWas)
{
    const auto before = snapshot (s_mountPoint);
    start ({ "/bin/sh", "autorun.sh" }, mountPoint());

    // Slots 1 and 5 are missing on the demo medium, slot 2 asks first; slot 3 is blank.
    const std::map<int, const char*> boxes { { 1, "Error" }, { 2, "Confirmation" }, { 5, "Error" } };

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
