#include "LauncherProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
/** The launcher's answer with no display to be had: its standard output alone, and both its
    outputs together. */
struct Answer
{
    int exitCode = -1;
    juce::String standardOutput, allOutput;
};

Answer ask (const juce::StringArray& arguments)
{
    ::unsetenv ("DISPLAY");
    juce::StringArray command (ORLO_LAUNCHER);
    command.addArray (arguments);

    const auto outputOnly = runCommand (command, 10000, false);
    return { outputOnly.exitCode, outputOnly.output, runCommand (command, 10000, true).output };
}
} // namespace

TEST (CommandLine, HelpAndVersionAnswerOnStandardOutputWithoutADisplay)
{
    const auto help = ask ({ "--help" });
    EXPECT_EQ (help.exitCode, 0);
    EXPECT_EQ (help.allOutput, help.standardOutput) << "something went to standard error";

    for (const auto* part : { "--check", "--json", "--help", "--version", "exit status", "  0  ", "  1  ", "  2  " })
        EXPECT_TRUE (help.standardOutput.contains (part)) << part << " missing from\n" << help.standardOutput;

    const auto version = ask ({ "--version" });
    EXPECT_EQ (version.exitCode, 0);
    EXPECT_EQ (version.allOutput, "orlo-setup " ORLO_VERSION "\n");
    EXPECT_EQ (version.standardOutput, version.allOutput);
}

TEST (CommandLine, AnUnknownOptionPrintsTheUsageOnStandardErrorAndEndsWithTwo)
{
    const auto usage = ask ({ "--help" }).standardOutput;

    // Unknown options, and the check's own options in ways it does not take.
    for (const auto& arguments : { juce::StringArray { "--verbose" }, juce::StringArray { "-x" },
                                   juce::StringArray { "--json" }, juce::StringArray { "some-file", "--versions" },
                                   juce::StringArray { "--check", "one", "two" }, juce::StringArray { "--check", "--verbose" },
                                   juce::StringArray { "--json", "--check", "-" } })
    {
        const auto run = ask (arguments);
        EXPECT_EQ (run.exitCode, 2) << arguments.joinIntoString (" ");
        EXPECT_EQ (run.standardOutput, "") << arguments.joinIntoString (" ");
        EXPECT_EQ (run.allOutput, usage) << arguments.joinIntoString (" ");
    }
}
