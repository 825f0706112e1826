/*
 * Checks where the locator looks: which folder counts as the base directory, which version folder
 * is picked, and which package inside it is accepted. Most tests lay out a temporary medium, ask
 * the locator for folders or launch a procedure, and compare the result with the fixture's
 * records; an empty juce::File means nothing was found. Another compares listings of the medium
 * before and after the launches. The last runs the locator in a child process with its own
 * file-system root, where a wrongly built path would hit a real package.
 */
#include "InstallerTest.h"

#include <functional>
#include <map>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

using TonmereSetup::LaunchEnvironment;

TEST (BaseDirectoryTest, IsTheFolderBesideTheApplicationPackageOrTheExecutable)
{
    struct Case { const char* executable; const char* base; };

    // Inside an application package the base is the folder that holds the .app, and
    // "Contents/MacOS" is matched without regard to case. "MacOSX" is not that layout, so there
    // the base is simply the executable's own folder.
    const Case cases[] = {
        { "/media/disc/Setup.app/Contents/MacOS/orlo-setup", "/media/disc" },
        { "/media/disc/Setup.app/contents/macos/orlo-setup", "/media/disc" },
        { "/media/disc/orlo-setup",                          "/media/disc" },
        { "/media/disc/bin/orlo-setup",                      "/media/disc/bin" },
        { "/media/disc/Setup.app/Contents/MacOSX/orlo-setup", "/media/disc/Setup.app/Contents/MacOSX" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LaunchEnvironment::baseDirectoryFor (juce::File (c.executable)), juce::File (c.base)) << c.executable;
}

class LocatorTest : public InstallerTest {};

TEST_F (LocatorTest, FindsTheNewestSingleDigitVersion)
{
    struct Case
    {
        std::vector<const char*> folders;
        std::vector<const char*> files;
        const char* expected;   // empty: nothing found
    };

    // Versions run from 1_0_0 to 9_9_9 with exactly one digit per part. Earlier parts weigh more,
    // so 4_1_0 beats 4_0_9. Names with two digits, a leading zero, a first part of 0, a missing
    // part, an extra ending or different case are ignored.
    const Case cases[] = {
        { { "Tonmere_4_0_0", "Tonmere_3_9_9" }, {}, "Tonmere_4_0_0" },
        { { "Tonmere_4_0_9", "Tonmere_4_1_0" }, {}, "Tonmere_4_1_0" },
        { { "Tonmere_9_9_8", "Tonmere_9_9_9" }, {}, "Tonmere_9_9_9" },
        { { "Tonmere_1_0_0" },                  {}, "Tonmere_1_0_0" },
        { { "Tonmere_10_0_0" },                 {}, "" },
        { { "Tonmere_4_10_0" },                 {}, "" },
        { { "Tonmere_0_9_9" },                  {}, "" },
        { { "Tonmere_04_0_0" },                 {}, "" },
        { { "tonmere_4_0_0", "Tonmere_4_0_0.pkg", "Tonmere_4_0" }, {}, "" },
        { { "Tonmere_2_0_0" }, { "Tonmere_5_0_0" }, "Tonmere_2_0_0" },  // a file is no version folder
    };

    for (const auto& c : cases)
    {
        TemporaryFolder caseMedium;

        for (const auto* folder : c.folders)
            caseMedium.makeFolder (folder);

        for (const auto* file : c.files)
            caseMedium.makeFile (file);

        const auto expected = juce::String (c.expected).isEmpty() ? juce::File() : caseMedium.getRoot().getChildFile (c.expected);
        EXPECT_EQ (makeLocatorOn (caseMedium.getRoot()).findInstallerFolderTonmere(), expected) << "first entry " << c.folders.front();
    }
}

// Gives each installer a different version number, so a search that used another installer's name
// pattern would return a visibly wrong folder or none.
TEST_F (LocatorTest, EachInstallerHasItsOwnFolderName)
{
    medium.makeFolder ("Tonmere_2_0_0");
    medium.makeFolder ("ORLO_TESSAL_DRIVER_3_0_0");
    medium.makeFolder ("TonmereRecordingStudio_4_0_0");
    medium.makeFolder ("ORLO_Vio1_Driver_5_0_0");
    const auto locator = makeLocator();

    const std::map<juce::String, juce::File> found {
        { "Tonmere",   locator.findInstallerFolderTonmere() },
        { "Tessal",    locator.findInstallerFolderTessal() },
        { "Studio",    locator.findInstallerFolderTonmereRecordingStudio() },
        { "Vio1",      locator.findInstallerFolderVio1Driver() },
        { "Tessal-5R", locator.findInstallerFolderTessal5RSettingTool() },
    };
    const std::map<juce::String, juce::File> expected {
        { "Tonmere",   medium.getRoot().getChildFile ("Tonmere_2_0_0") },
        { "Tessal",    medium.getRoot().getChildFile ("ORLO_TESSAL_DRIVER_3_0_0") },
        { "Studio",    medium.getRoot().getChildFile ("TonmereRecordingStudio_4_0_0") },
        { "Vio1",      medium.getRoot().getChildFile ("ORLO_Vio1_Driver_5_0_0") },
        { "Tessal-5R", medium.getRoot().getChildFile ("ORLO_TESSAL5R") },   // named even though absent
    };
    EXPECT_EQ (found, expected);
}

// 4_1_0 is the newest folder but empty, so the launch fails. It must not fall back to the package
// in 4_0_0.
TEST_F (LocatorTest, TheTonmerePackageIsLookedForInTheNewestFolderOnly)
{
    medium.makeFolder ("Tonmere_4_1_0");
    medium.makeFile ("Tonmere_4_0_0/Tonmere 4.pkg");

    makeLocator().launchInstallerTonmere();

    EXPECT_TRUE (opened.empty());
    EXPECT_EQ (boxes->shown, std::vector<ShownBox> { errorBox ("Setup_TonmereInstallerNotFound") });
}

TEST_F (LocatorTest, TheSettingToolPackageNeedsItsFixedFolder)
{
    medium.makeFile ("Tessal-5R Setting Tool.pkg");   // beside the folder, not in it
    const auto locator = makeLocator();

    // The fixed folder is named without a check that it exists, so the file search has to cope
    // with a missing folder and return an empty file.
    EXPECT_EQ (locator.findInstallerFileTessal5RSettingTool (locator.findInstallerFolderTessal5RSettingTool()), juce::File());

    locator.launchInstallerTessal5RSettingTool();
    EXPECT_EQ (boxes->shown, std::vector<ShownBox> { errorBox ("Setup_Tessal5RSettingToolInstallerNotFound") });
}

// The setting tool's folder is otherwise named even when absent, but without a base directory it
// is empty as well.
TEST_F (LocatorTest, ForAMissingBaseDirectoryNothingIsFound)
{
    medium.makeFile ("Tonmere_4_0_0/Tonmere 4.pkg");
    medium.makeFile ("ORLO_TESSAL5R/Tessal-5R Setting Tool.pkg");

    const auto locator = makeLocatorOn (medium.getRoot().getChildFile ("not there"));

    EXPECT_EQ (locator.findInstallerFolder ("Tonmere_%d_%d_%d"), juce::File());
    EXPECT_EQ (locator.findInstallerFolderTessal5RSettingTool(), juce::File());
}

TEST_F (LocatorTest, NothingOnTheMediumChanges)
{
    medium.makeFile ("Tonmere_4_0_0/Tonmere 4.pkg", "xar!");
    medium.makeFile ("ORLO_TESSAL_DRIVER_2_0_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg");
    medium.makeFolder ("ORLO_TESSAL5R");
    medium.makeFile ("ORLO_Vio1_Driver_1_2_3/OrloExAudioDriver.pkg");

    // Describes every file and folder by path, size and modification time, so a touched or
    // rewritten entry shows up as well as an added or deleted one. Sorting is needed because the
    // iteration order is not guaranteed.
    const auto listMedium = [this]
    {
        juce::StringArray entries;

        for (const auto& entry : juce::RangedDirectoryIterator (medium.getRoot(), true, "*", juce::File::findFilesAndDirectories))
            entries.add (entry.getFile().getFullPathName() + " " + juce::String (entry.getFileSize())
                         + " " + juce::String (entry.getModificationTime().toMilliseconds()));

        entries.sort (false);
        return entries;
    };

    const auto before = listMedium();
    const auto locator = makeLocator();
    locator.launchInstallerTonmere();
    locator.launchInstallerTessalDriver();
    locator.launchInstallerTessal5RSettingTool();
    locator.launchInstallerTonmereRecordingStudio();
    locator.launchInstallerVio1Driver();
    locator.launchInstallerTessal5RDRiver();

    EXPECT_EQ (listMedium(), before);
}

TEST_F (LocatorTest, AMissingFolderNeverLeadsToAPackageAtTheFileSystemRoot)
{
    // A tree that becomes the file-system root of a child process: packages at its top, the
    // medium below it without the recording-studio and Vio I folders.
    TemporaryFolder tree;
    tree.makeFile ("Tonmere Recording Studio.pkg", "xar!");
    tree.makeFile ("OrloExAudioDriver.pkg", "xar!");
    tree.makeFolder ("medium");
    const auto root = tree.getRoot().getFullPathName();

    // Passed from the child to the parent as its exit status, the only result that crosses the
    // process boundary.
    enum Outcome { nothingOpened, somethingOpened, noPrivateRoot, rootNotAsBuilt };

    // The change of root cannot be undone by the test, so it is confined to a child process.
    const auto child = fork();

    if (child == 0)
    {
        // Without root, a user namespace of its own grants the chroot.
        if (chroot (root.toRawUTF8()) != 0 && (unshare (CLONE_NEWUSER) != 0 || chroot (root.toRawUTF8()) != 0))
            _exit (noPrivateRoot);

        // chroot leaves the working directory outside the new root, hence the chdir. Finding the
        // package at the top proves the trap is in place; otherwise the test could pass without
        // testing anything.
        if (chdir ("/") != 0 || ! juce::File ("/Tonmere Recording Studio.pkg").existsAsFile())
            _exit (rootNotAsBuilt);

        const auto locator = makeLocatorOn (juce::File ("/medium"));
        locator.launchInstallerTonmereRecordingStudio();
        locator.launchInstallerVio1Driver();

        const std::vector<ShownBox> expected { errorBox ("Setup_TonmereRecordingStudioInstallerNotFound"),
                                               errorBox ("Setup_Vio1DriverInstallerNotFound") };
        // _exit ends the child without running destructors or the rest of the test program, which
        // belong to the parent. somethingOpened also covers wrong or misordered boxes.
        _exit (opened.empty() && boxes->shown == expected ? nothingOpened : somethingOpened);
    }

    int status = 0;
    ASSERT_EQ (waitpid (child, &status, 0), child);
    ASSERT_TRUE (WIFEXITED (status));

    // Only a refused root skips the test. A root that is not as built falls through and fails the
    // comparison below.
    if (WEXITSTATUS (status) == noPrivateRoot)
        GTEST_SKIP() << "no private file-system root can be made here";

    EXPECT_EQ (WEXITSTATUS (status), nothingOpened);
}
