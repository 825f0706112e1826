#include "RunningExecutable.h"

#include <gtest/gtest.h>

namespace
{
juce::String pathFoundBy (const juce::StringArray& command)
{
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return {};

    const auto output = process.readAllProcessOutput();
    return process.waitForProcessToFinish (10000) && process.getExitCode() == 0 ? output : juce::String ("(failed)");
}
} // namespace

// The system's list of mapped files writes a line feed as the text "\012", so a folder named
// with that text reads like one named with a line feed.
TEST (RunningExecutable, NamesItsOwnFileWhateverItsFolderIsCalled)
{
    const juce::TemporaryFile temporary;
    const char* const folders[] = { "plain", "literal \\012 text", "line\nfeed", "both \\012 and\nfeed" };

    for (const auto* folder : folders)
    {
        const auto copy = temporary.getFile().getChildFile (folder).getChildFile ("probe");
        ASSERT_TRUE (copy.getParentDirectory().createDirectory());
        ASSERT_TRUE (juce::File (RUNNING_EXECUTABLE_PROBE).copyFileTo (copy));
        copy.setExecutePermission (true);

        EXPECT_EQ (pathFoundBy ({ copy.getFullPathName() }), copy.getFullPathName()) << folder;
        EXPECT_EQ (pathFoundBy ({ "/lib64/ld-linux-x86-64.so.2", copy.getFullPathName() }), copy.getFullPathName())
            << folder << ", started through the dynamic loader";
    }

    temporary.getFile().deleteRecursively();
}
