#include "LauncherProcess.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

// Windows Installer as Wine has it installs the demo .msi into a prefix of the test's own: one
// text file in Program Files, no action of its own to run, and the file gone once it is removed.
TEST (DemoWindowsPackage, InstallsOneTextFileRunsNothingAndRemovesIt)
{
    const auto msi = juce::String (ORLO_DEMO_MEDIUM) + "/Tonmere_4_1_2/Tonmere-4.1.2-x64.msi";

    // The exported table is its column names, their types and its own name, then one row a line.
    const auto actions = runCommand ({ "msiinfo", "export", msi, "CustomAction" });
    ASSERT_EQ (actions.exitCode, 0) << actions.output;
    EXPECT_EQ (juce::StringArray::fromLines (actions.output.trimEnd()).size(), 3) << actions.output;

    const TemporaryFolder prefix;
    const auto script = "export WINEPREFIX=\"$1\" WINEARCH=win64 WINEDLLOVERRIDES='mscoree,mshtml=' WINEDEBUG=-all\n"
                        "wineboot -i >/dev/null 2>&1 || exit\n"
                        "folder=\"$WINEPREFIX/drive_c/Program Files/ORLO\"\n"
                        "wine msiexec /i \"$2\" /qn\n"
                        "echo \"installed: $(cd \"$folder\" && find . -type f)\"\n"
                        "cat \"$folder/Tonmere/README.txt\"\n"
                        "wine msiexec /x \"$2\" /qn\n"
                        "echo \"after removal: $(find \"$folder\" -type f | wc -l) files\"\n"
                        "wineserver -k\n";
    const auto run = runCommand ({ "sh", "-c", script, "sh", prefix.getRoot().getFullPathName(), msi }, 180000);

    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("installed: ./Tonmere/README.txt\n")) << run.output;
    EXPECT_TRUE (run.output.contains ("Tonmere 4.1.2: a demo package")) << run.output;
    EXPECT_TRUE (run.output.contains ("after removal: 0 files")) << run.output;
}
