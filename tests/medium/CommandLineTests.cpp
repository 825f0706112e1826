#include "LauncherProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
/** The launcher's answer with no display to be had, each output stream on its own. */
struct Answer
{
    int exitCode = -1;
    juce::String standardOutput, standardError;
};

Answer ask (const juce::StringArray& arguments)
{
    ::unsetenv ("DISPLAY");
    const juce::TemporaryFile errors;
    juce::StringArray command { "/bin/sh", "-c", "\"$@\" 2>\"$0\"", errors.getFile().getFullPathName(), ORLO_LAUNCHER };
    command.addArray (arguments);

    const auto run = runCommand (command, 10000, false);
    return { run.exitCode, run.output, errors.getFile().loadFileAsString() };
}
} // namespace

// Which arguments ask for which mode is read in-process (CommandLineRequest); here each mode's
// stream and exit status, from a launcher that needs no display for them.
TEST (CommandLine, AnswersOnItsStreamWithItsExitStatusWithoutADisplay)
{
    const auto help = ask ({ "--help" });
    EXPECT_EQ (help.exitCode, 0);
    EXPECT_EQ (help.standardError, "");

    for (const auto* part : { "--check", "--json", "--help", "--version", "exit status", "  0  ", "  1  ", "  2  " })
        EXPECT_TRUE (help.standardOutput.contains (part)) << part << " missing from\n" << help.standardOutput;

    const auto version = ask ({ "--version" });
    EXPECT_EQ (version.exitCode, 0);
    EXPECT_EQ (version.standardOutput, "orlo-setup " ORLO_VERSION "\n");
    EXPECT_EQ (version.standardError, "");

    const auto misuse = ask ({ "--verbose" });
    EXPECT_EQ (misuse.exitCode, 2);
    EXPECT_EQ (misuse.standardOutput, "");
    EXPECT_EQ (misuse.standardError, help.standardOutput);
}
