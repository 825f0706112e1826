/*
 * Starts the launcher as a child process with --check and compares its exit code and printed
 * findings with what a prepared folder tree should give. CompleteMedium builds that tree in a
 * temporary folder, a test alters it, and runLauncher then runs the program in a fixed environment
 * and hands back output and exit code. Exit code 0 stands for a medium on which no check fails, 1
 * for a fault in a button's package or in the medium folder. Expected texts are compared
 * literally, so a reworded report needs the same change here.
 */
#include "LauncherProcess.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

namespace
{
/** The launcher's check as a release engineer runs it, with no display to be had. */
CommandRun runLauncher (const juce::StringArray& arguments, const juce::String& executable = ORLO_LAUNCHER)
{
    ::unsetenv ("DISPLAY");

    // A desktop with no application at all, so that what this system's buttons do depends on
    // the medium alone.
    for (const auto* variable : { "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS" })
        ::setenv (variable, "/nonexistent", 1);

    juce::StringArray command;

    // Root reads and searches any folder whatever its mode: the check then runs without that
    // privilege. Still root, it reaches its own build tree wherever that lies.
    if (::geteuid() == 0)
        command.addArray ({ "setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search" });

    // Follows the optional setpriv prefix, because setpriv runs the first word that is not one of
    // its options and passes it the rest. With "--check" the command is setpriv, its two options,
    // the launcher and "--check" for root, and just the launcher and "--check" for others.
    command.add (executable);
    command.addArray (arguments);
    // setpriv replaces itself with the launcher, so the exit code is the launcher's own with or
    // without the prefix.
    return runCommand (command);
}

/** A medium on which every install button would open its package. */
class CompleteMedium : public TemporaryFolder
{
public:
    CompleteMedium()
    {
        // The three driver packages share one folder, so a fault in that folder hits three macOS
        // buttons at once. The files hold only a placeholder word: the findings rest on the names,
        // places and kinds of the entries.
        for (const auto* package : { "Tonmere_4_1_2/Tonmere 4.pkg",
                                     "TonmereRecordingStudio_1_0_0/Tonmere Recording Studio.pkg",
                                     "ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg",
                                     "ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver108.pkg",
                                     "ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver105.pkg",
                                     "ORLO_TESSAL5R/Tessal-5R Setting Tool.pkg",
                                     "ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg" })
            makeFile (package, "package");
    }

    // Runs before the base class's destructor, so the locked folders can be listed and entered
    // again when the temporary folder is cleared away.
    ~CompleteMedium()
    {
        for (const auto& folder : m_locked)
            ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
    }

    juce::File at (const juce::String& relativePath) const { return getRoot().getChildFile (relativePath); }

    /** Takes permissions away from a folder (all of them by default), until the medium is deleted. */
    void lock (const juce::String& relativePath, mode_t mode = 0) const
    {
        // Noted before the mode changes, so the destructor knows of each folder touched. Mode 0
        // stops both listing and entering; 0111 leaves only the search bits, with which a known
        // name inside can still be reached but the names cannot be listed.
        m_locked.add (at (relativePath));
        ::chmod (m_locked.getReference (m_locked.size() - 1).getFullPathName().toRawUTF8(), mode);
    }

private:
    // Mutable because the cases get the medium as a const reference and still have to be able to
    // lock folders in it.
    mutable juce::Array<juce::File> m_locked;
};

// The macOS packages are all there; this system has none of its own.
const juce::String everyButtonOpens ("No install button would show its not-found box; where a system has no package, "
                                     "or no application to install it, the button says so.");

/** The machine the check runs on, as Debian names it. */
#if defined (__aarch64__)
const juce::String thisMachine ("arm64");
#else
const juce::String thisMachine ("amd64");
#endif

/** The launcher where a published medium has it, so that it checks that medium by itself. */
juce::File placeLauncherOn (const CompleteMedium& medium)
{
    // The folder that holds "ORLO Setup.app" is the medium's root. A launcher started without a
    // folder argument has to find that root from its own place, so this relative path must stay as
    // deep as it is.
    const auto launcher = medium.at ("ORLO Setup.app/Contents/MacOS/orlo-setup");
    launcher.getParentDirectory().createDirectory();
    juce::File (ORLO_LAUNCHER).copyFileTo (launcher);
    launcher.setExecutePermission (true);
    return launcher;
}
} // namespace

// Each case starts from a complete medium, makes its change and runs the check once. Besides the
// exit code, the first line must name the medium with no problem after it, even where single
// buttons fail.
TEST (MediumCheck, SaysWhatEveryButtonWouldOpenOrWhyNot)
{
    struct Case
    {
        const char* what;
        // Applied to the finished medium before the launcher starts; it does nothing in the case
        // where all is present.
        std::function<void (const CompleteMedium&)> change;
        int exitCode;
        // Lines that must occur somewhere in the output. Other lines may stand beside them, so a
        // case lists just those its change is about.
        juce::StringArray expectedLines;
    };

    const Case cases[] = {
        { "all present", [] (const CompleteMedium&) {}, 0,
          { "Install Tonmere: opens \"Tonmere_4_1_2/Tonmere 4.pkg\"",
            "Install Tonmere Recording Studio: opens \"TonmereRecordingStudio_1_0_0/Tonmere Recording Studio.pkg\"",
            "Install Tessal USB Driver, for macOS 10.11 or later: opens "
            "\"ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg\"",
            "Install Tessal USB Driver, for macOS 10.9 and 10.10: opens "
            "\"ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver108.pkg\"",
            "Install Tessal USB Driver, for macOS older than 10.9: opens "
            "\"ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver105.pkg\"",
            "Install Tessal-5R Control Panel: opens \"ORLO_TESSAL5R/Tessal-5R Setting Tool.pkg\"",
            "Install Vio I Driver: opens \"ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg\"",
            everyButtonOpens } },
        { "newest wins", [] (const CompleteMedium& m) { m.makeFile ("Tonmere_4_0_9/Tonmere 4.pkg"); m.makeFile ("Tonmere_3_9_9/Tonmere 4.pkg"); }, 0,
          { "Install Tonmere: opens \"Tonmere_4_1_2/Tonmere 4.pkg\"" } },
        { "missing package", [] (const CompleteMedium& m) { m.at ("ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg").deleteFile(); }, 1,
          { "Install Vio I Driver: not found: \"ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg\" is missing",
            "Install Vio I Driver, on Debian-like " + thisMachine + " (this system): not found: "
            "\"ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg\" is missing",
            "2 of 12 checks fail: those buttons would show their not-found box, or the medium holds several packages for one system." } },
        { "newest folder lacks the package", [] (const CompleteMedium& m) { m.makeFolder ("Tonmere_5_0_0"); }, 1,
          { "Install Tonmere: not found: \"Tonmere_5_0_0/Tonmere 4.pkg\" is missing" } },
        { "missing folder", [] (const CompleteMedium& m) { m.at ("TonmereRecordingStudio_1_0_0").deleteRecursively(); }, 1,
          { "Install Tonmere Recording Studio: not found: no folder named \"TonmereRecordingStudio_X_Y_Z\"" } },
        { "a file where a folder should be", [] (const CompleteMedium& m)
          {
              // The folder has to go first, since a file cannot take a name that a folder still
              // holds.
              m.at ("ORLO_TESSAL5R").deleteRecursively();
              m.makeFile ("ORLO_TESSAL5R");
          }, 1,
          { "Install Tessal-5R Control Panel: not found: \"ORLO_TESSAL5R\" is a file, not a folder" } },
        { "a folder where a package file should be", [] (const CompleteMedium& m)
          {
              // Frees the name for the folder made next. The entry then exists under the right
              // name, so only a look at its kind can tell that it is no package.
              m.at ("ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg").deleteFile();
              m.makeFolder ("ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg");
          }, 1,
          { "Install Vio I Driver: not found: \"ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg\" is a folder where a package file is expected" } },
        { "a named pipe named like a package", [] (const CompleteMedium& m)
          {
              // mkfifo fails on a name that exists, so the file goes first. Nothing ever writes to
              // the pipe: opening it to read would block, so the check has to judge it without
              // doing so.
              m.at ("Tonmere_4_1_2/Tonmere 4.pkg").deleteFile();
              ::mkfifo (m.at ("Tonmere_4_1_2/Tonmere 4.pkg").getFullPathName().toRawUTF8(), 0644);
          }, 1,
          { "Install Tonmere: not found: \"Tonmere_4_1_2/Tonmere 4.pkg\" is a named pipe, neither a package nor a folder" } },
        { "a device named like a package", [] (const CompleteMedium& m)
          {
              // Kept because the same path is deleted, then used for the device node and, if mknod
              // fails, for the link.
              const auto package = m.at ("ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg");
              package.deleteFile();

              // Only root may make a device node; the check follows links, so elsewhere a link
              // to one stands in for it.
              if (::mknod (package.getFullPathName().toRawUTF8(), S_IFCHR | 0644, makedev (1, 3)) != 0)
                  juce::File ("/dev/null").createSymbolicLink (package, false);
          }, 1,
          { "Install Vio I Driver: not found: \"ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg\" is a device, neither a package nor a folder" } },
        { "a dangling link", [] (const CompleteMedium& m)
          {
              m.at ("Tonmere_4_1_2/Tonmere 4.pkg").deleteFile();
              // Called on the target, with the link to create as its argument. The false forbids
              // replacing an existing entry, which is why the package was deleted just before.
              juce::File ("/nonexistent/Tonmere 4.pkg").createSymbolicLink (m.at ("Tonmere_4_1_2/Tonmere 4.pkg"), false);
          }, 1,
          { "Install Tonmere: not found: \"Tonmere_4_1_2/Tonmere 4.pkg\" is a symbolic link to nothing" } },
        { "an unreadable folder", [] (const CompleteMedium& m) { m.lock ("ORLO_TESSAL_DRIVER_2_3_0"); }, 1,
          { "Install Tessal USB Driver, for macOS 10.11 or later: not found: "
            "\"ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg\" "
            "cannot be reached: a folder on its path is not readable",
            "4 of 12 checks fail: those buttons would show their not-found box, or the medium holds several packages for one system." } },
        { "a medium that can be searched but not listed", [] (const CompleteMedium& m) { m.lock ({}, 0111); }, 0,
          { "Install Tonmere: opens \"Tonmere_4_1_2/Tonmere 4.pkg\"", everyButtonOpens } },
    };

    for (const auto& c : cases)
    {
        // Made anew for each case, so that no change or lock carries over; its destructor restores
        // the modes at the end of the round.
        const CompleteMedium medium;
        c.change (medium);

        const auto run = runLauncher ({ "--check", medium.getRoot().getFullPathName() });
        const auto lines = juce::StringArray::fromLines (run.output);
        EXPECT_EQ (run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        // An index past the end of a StringArray gives an empty string, so a run that printed
        // nothing fails here instead of reading out of bounds.
        EXPECT_EQ (lines[0], "Medium \"" + medium.getRoot().getFullPathName() + "\"") << c.what;

        // A whole line has to match, in any position, so a longer line that merely contains the
        // text does not count.
        for (const auto& line : c.expectedLines)
            EXPECT_TRUE (lines.contains (line)) << c.what << ": no line\n" << line << "\nin\n" << run.output;
    }
}

// When the folder itself is at fault, the problem follows its name on the first line and the exit
// code is 1.
TEST (MediumCheck, NamesWhatIsWrongWithTheMediumFolderItself)
{
    const TemporaryFolder folder;
    const auto file = folder.makeFile ("medium.iso", "not a folder");
    const auto dangling = folder.getRoot().getChildFile ("link");
    // "gone" is the link's target and is never created, so "link" exists as an entry but leads
    // nowhere.
    folder.getRoot().getChildFile ("gone").createSymbolicLink (dangling, false);

    struct Case { juce::File medium; const char* problem; };
    const Case cases[] = {
        { folder.getRoot().getChildFile ("absent"), "is missing" },
        { file,                                     "is a file, not a folder" },
        { dangling,                                 "is a symbolic link to nothing" },
    };

    for (const auto& c : cases)
    {
        const auto run = runLauncher ({ "--check", c.medium.getFullPathName() });
        EXPECT_EQ (run.exitCode, 1) << run.output;
        // The closing line break makes sure that the problem ends the line, so extra words after
        // it would fail.
        EXPECT_TRUE (run.output.startsWith ("Medium \"" + c.medium.getFullPathName() + "\" " + c.problem + "\n")) << run.output;
    }
}

// The launcher is copied into the medium and started from there, so its own location is all it has
// to go by.
TEST (MediumCheck, WithoutAFolderChecksTheMediumTheLauncherLiesOn)
{
    const CompleteMedium medium;
    const auto launcher = placeLauncherOn (medium);

    const auto run = runLauncher ({ "--check" }, launcher.getFullPathName());
    EXPECT_EQ (run.exitCode, 0) << run.output;
    // The line break right after the closing quote shows that no problem was reported for the
    // folder.
    EXPECT_TRUE (run.output.startsWith ("Medium \"" + medium.getRoot().getFullPathName() + "\"\n")) << run.output;
}

TEST (MediumCheck, JsonGivesScriptsTheSameFindings)
{
    const CompleteMedium medium;
    // One missing folder gives the report both outcomes to show: row 0 opens, row 1 does not.
    medium.at ("TonmereRecordingStudio_1_0_0").deleteRecursively();

    const auto run = runLauncher ({ "--check", "--json", medium.getRoot().getFullPathName() });
    // Stops the test here, because the output of a run that went wrong need not be the report that
    // the rest reads.
    ASSERT_EQ (run.exitCode, 1) << run.output;

    const auto report = juce::JSON::parse (run.output);
    EXPECT_EQ (report["medium"].toString(), medium.getRoot().getFullPathName());
    EXPECT_FALSE ((bool) report["everyButtonOpens"]);

    const auto* buttons = report["buttons"].getArray();
    // getArray gives null when "buttons" is absent or not an array, so this must come before the
    // pointer is used.
    ASSERT_NE (buttons, nullptr);
    // Seven for macOS (the driver for three ranges of versions), five for this system.
    ASSERT_EQ (buttons->size(), 12);
    EXPECT_EQ ((*buttons)[0]["package"].toString(), "Tonmere_4_1_2/Tonmere 4.pkg");
    EXPECT_TRUE ((bool) (*buttons)[0]["opens"]);
    EXPECT_FALSE ((bool) (*buttons)[1]["opens"]);
    // isVoid holds for a JSON null as well as for an absent key, so either form passes.
    EXPECT_TRUE ((*buttons)[1]["folder"].isVoid());
    EXPECT_EQ ((*buttons)[1]["problem"].toString(), "no folder named \"TonmereRecordingStudio_X_Y_Z\"");

    // Rows 2, 3 and 4 are the driver's three macOS ranges. Exactly one must be marked as selected,
    // so a report that marks none or several fails.
    int selected = 0;
    for (int i = 2; i < 5; ++i)
        selected += (bool) (*buttons)[i]["selectedHere"] ? 1 : 0;
    EXPECT_EQ (selected, 1);

    // Rows 0 to 6 are for macOS, so index 7 is the first row for this system.
    const auto& here = (*buttons)[7];
    EXPECT_EQ (here["system"].toString(), "Debian-like " + thisMachine);
    EXPECT_TRUE ((bool) here["thisSystem"]);
    // The medium has the macOS package but none for Debian. That is an outcome of its own and not
    // a missing file, and with no package to open there is no application to name.
    EXPECT_EQ (here["outcome"].toString(), "noPackageForSystem");
    EXPECT_TRUE (here["application"].isVoid());
}

// The runs share one medium that changes between them, so each step builds on the files the
// earlier ones left and their order matters.
TEST (MediumCheck, ReportsThePackageEachSystemGetsAndSeveralForOneAsAFault)
{
    const CompleteMedium medium;
    for (const auto* package : { "Tonmere_4_1_2/tonmere_4.1.2_amd64.deb", "Tonmere_4_1_2/tonmere_4.1.2_arm64.deb",
                                 "Tonmere_4_1_2/tonmere-4.1.2-1.x86_64.rpm", "Tonmere_4_1_2/tonmere-4.1.2-1.aarch64.rpm",
                                 "Tonmere_4_1_2/Tonmere-4.1.2-x64.msi",
                                 "TonmereRecordingStudio_1_0_0/tonmere-recording-studio_1.0.0_all.deb" })
        medium.makeFile (package, "!<arch>\n");

    // The option adds rows for systems other than the one the test runs on, which lets one machine
    // check them all. The "_all" package counts for each Debian machine, so the Studio line for
    // arm64 names it.
    const auto everySystem = runLauncher ({ "--check", "--every-system", medium.getRoot().getFullPathName() });
    EXPECT_EQ (everySystem.exitCode, 0) << everySystem.output;
    const auto lines = juce::StringArray::fromLines (everySystem.output);

    for (const auto& line : { "Install Tonmere: opens \"Tonmere_4_1_2/Tonmere 4.pkg\"",
                              "Install Tonmere, on Debian-like arm64: opens \"Tonmere_4_1_2/tonmere_4.1.2_arm64.deb\"",
                              "Install Tonmere, on RPM-like x86_64: opens \"Tonmere_4_1_2/tonmere-4.1.2-1.x86_64.rpm\"",
                              "Install Tonmere, on RPM-like aarch64: opens \"Tonmere_4_1_2/tonmere-4.1.2-1.aarch64.rpm\"",
                              "Install Tonmere, on Windows x64: opens \"Tonmere_4_1_2/Tonmere-4.1.2-x64.msi\"",
                              "Install Tonmere Recording Studio, on Debian-like arm64: opens "
                              "\"TonmereRecordingStudio_1_0_0/tonmere-recording-studio_1.0.0_all.deb\"",
                              "Install Tonmere Recording Studio, on RPM-like x86_64: no .rpm package; "
                              "the button says that the medium carries none for this system",
                              "Install Tonmere Recording Studio, on Windows x64: no Windows package; "
                              "the button says that the medium carries none for this system" })
        EXPECT_TRUE (lines.contains (line)) << "no line\n" << line << "\nin\n" << everySystem.output;

    // Without the option: macOS and this system alone, this one with what would open the package
    // (on this desktop, nothing).
    const auto here = runLauncher ({ "--check", medium.getRoot().getFullPathName() });
    // A system without a package, or without an application for it, is not a failed check, since
    // the button explains itself.
    EXPECT_EQ (here.exitCode, 0) << here.output;
    EXPECT_TRUE (here.output.contains ("Install Tonmere, on Debian-like " + thisMachine + " (this system): \"Tonmere_4_1_2/tonmere_4.1.2_"
                                       + thisMachine + ".deb\", but no application here installs .deb packages; the button says so")) << here.output;
    EXPECT_FALSE (here.output.contains ("RPM-like")) << here.output;
    EXPECT_FALSE (here.output.contains ("Windows")) << here.output;

    // This package fits every Debian machine, so arm64 now has two: its own 4.1.2 and this 4.1.3.
    // The newer one is opened, and the amd64 file is not counted for arm64.
    medium.makeFile ("Tonmere_4_1_2/tonmere_4.1.3_all.deb", "!<arch>\n");
    medium.makeFile ("Tonmere_4_1_2/Tonmere-4.1.2-x64.exe", "MZ");
    const auto several = runLauncher ({ "--check", "--every-system", medium.getRoot().getFullPathName() });
    // Each button still has something to open; the doubled packages alone turn the exit code to 1.
    EXPECT_EQ (several.exitCode, 1) << several.output;
    EXPECT_TRUE (several.output.contains ("Install Tonmere, on Windows x64: opens \"Tonmere_4_1_2/Tonmere-4.1.2-x64.msi\", "
                                          "but the folder holds 2 packages for this system (\"Tonmere_4_1_2/Tonmere-4.1.2-x64.exe\", "
                                          "\"Tonmere_4_1_2/Tonmere-4.1.2-x64.msi\"); a medium holds one")) << several.output;
    EXPECT_TRUE (several.output.contains ("Install Tonmere, on Debian-like arm64: opens \"Tonmere_4_1_2/tonmere_4.1.3_all.deb\", "
                                          "but the folder holds 2 packages for this system (\"Tonmere_4_1_2/tonmere_4.1.2_arm64.deb\", "
                                          "\"Tonmere_4_1_2/tonmere_4.1.3_all.deb\"); a medium holds one")) << several.output;

    // Where neither the system's package nor the macOS one is there, the button shows its
    // not-found box on that system too, as the launcher there decides.
    medium.at ("TonmereRecordingStudio_1_0_0/Tonmere Recording Studio.pkg").deleteFile();
    // Studio still opens its .deb on Debian. Windows has no package of its own, and with the macOS
    // one gone its line changes from "no Windows package" to "not found". The exit code is not
    // compared, as the doubled Tonmere packages already make the check fail.
    const auto withoutPkg = runLauncher ({ "--check", "--every-system", medium.getRoot().getFullPathName() });
    for (const auto& line : { "Install Tonmere Recording Studio, on Debian-like arm64: opens "
                              "\"TonmereRecordingStudio_1_0_0/tonmere-recording-studio_1.0.0_all.deb\"",
                              "Install Tonmere Recording Studio, on Windows x64: not found: "
                              "\"TonmereRecordingStudio_1_0_0/Tonmere Recording Studio.pkg\" is missing" })
        EXPECT_TRUE (withoutPkg.output.contains (line)) << "no line\n" << line << "\nin\n" << withoutPkg.output;
}

TEST (MediumCheck, ReportsOddMediumNamesSafelyAndExactly)
{
    // The text escapes what a terminal would act on; the JSON keeps the exact bytes beside a text.
    struct Case { std::string name, text, json; };
    const Case cases[] = {
        { "esc\x1b]0;owned\x07", "esc\\x1b]0;owned\\x07", "esc\x1b]0;owned\x07" },
        { "line\nfeed\ttab\x7f\xc2\x9b", "line\\x0afeed\\x09tab\\x7f\\u009b", "line\nfeed\ttab\x7f\xc2\x9b" },
        { "bad\xff\xfe", "bad\\xff\\xfe", "bad\xef\xbf\xbd\xef\xbf\xbd" },
        { "back\\slash -dash \xc3\xa9", "back\\\\slash -dash \xc3\xa9", "back\\slash -dash \xc3\xa9" },
    };

    for (const auto& c : cases)
    {
        const TemporaryFolder folder;
        const CompleteMedium medium;
        // Needed because both runs below pass no folder: the medium is found from where the
        // launcher lies.
        placeLauncherOn (medium);

        // Started through a link, the launcher checks the medium under its real name.
        const auto parent = folder.getRoot().getFullPathName().toStdString();
        // Held as std::string so that bytes which are not UTF-8 reach rename and symlink
        // unchanged.
        const auto path = parent + "/" + c.name;
        const auto link = folder.getRoot().getChildFile ("orlo-setup");
        // Moves the whole medium under the odd name. It is moved back after the two runs and
        // before the comparisons, so the medium's destructor finds its folder again even if an
        // ASSERT below ends the test.
        ASSERT_EQ (::rename (medium.getRoot().getFullPathName().toRawUTF8(), path.c_str()), 0);
        ::symlink ((path + "/ORLO Setup.app/Contents/MacOS/orlo-setup").c_str(), link.getFullPathName().toRawUTF8());

        // The link's own path is plain, so odd bytes in the output come from following it to the
        // real folder.
        const auto text = runLauncher ({ "--check" }, link.getFullPathName());
        const auto json = runLauncher ({ "--check", "--json" }, link.getFullPathName());
        ::rename (path.c_str(), medium.getRoot().getFullPathName().toRawUTF8());

        EXPECT_EQ (text.exitCode, 0) << text.output;
        EXPECT_TRUE (text.output.startsWith (juce::String::fromUTF8 (("Medium \"" + parent + "/" + c.text + "\"\n").c_str()))) << text.output;
        // The raw characters must be gone, not just accompanied by their escapes. The line feed is
        // left out of this set because the report's own lines end with it.
        EXPECT_FALSE (text.output.containsAnyOf (juce::String::fromUTF8 ("\x1b\x07\t\x7f\xc2\x9b"))) << c.text;

        const auto report = juce::JSON::parse (json.output);
        EXPECT_EQ (report["medium"].toString(), juce::String::fromUTF8 ((parent + "/" + c.json).c_str())) << json.output;
        juce::MemoryOutputStream bytes;
        ASSERT_TRUE (juce::Base64::convertFromBase64 (bytes, report["mediumBytes"].toString())) << json.output;
        // The replacement characters no longer tell ff from fe, so only these bytes lead a script
        // back to the real folder. They cover the full path, parent folder included.
        EXPECT_EQ (bytes.getMemoryBlock(), juce::MemoryBlock (path.data(), path.size())) << c.text;
    }
}
