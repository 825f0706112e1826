/*
 * Starts copies of the probe program from folders made for the purpose and compares what it prints
 * with the path it was started from. The first test checks the path as the system gives it, the
 * second which file a copy takes itself for when a variable names an original. Both use the name
 * of a juce::TemporaryFile as a folder, so they delete the tree themselves at the end.
 */
#include "RunningExecutable.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// Gives an empty string if the program does not start, and "(failed)" if it exits with an error or
// takes over ten seconds; neither equals a full path, so the caller's comparison fails.
juce::String pathFoundBy (const juce::StringArray& command)
{
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return {};

    // Read to its end before the wait, so that the child cannot stall on a full pipe.
    const auto output = process.readAllProcessOutput();
    return process.waitForProcessToFinish (10000) && process.getExitCode() == 0 ? output : juce::String ("(failed)");
}
} // namespace

// The system's list of mapped files writes a line feed as the text "\012", so a folder named
// with that text reads like one named with a line feed.
TEST (RunningExecutable, NamesItsOwnFileWhateverItsFolderIsCalled)
{
    const juce::TemporaryFile temporary;
    // "\\012" is four plain characters, a backslash and three digits, while "\n" is a real line
    // feed; the last name holds both, so treating all such text alike gets one of them wrong.
    const char* const folders[] = { "plain", "literal \\012 text", "line\nfeed", "both \\012 and\nfeed" };

    for (const auto* folder : folders)
    {
        const auto copy = temporary.getFile().getChildFile (folder).getChildFile ("probe");
        ASSERT_TRUE (copy.getParentDirectory().createDirectory());
        ASSERT_TRUE (juce::File (RUNNING_EXECUTABLE_PROBE).copyFileTo (copy));
        copy.setExecutePermission (true);

        EXPECT_EQ (pathFoundBy ({ copy.getFullPathName() }), copy.getFullPathName()) << folder;
        // Started this way, /proc/self/exe names the loader instead of the probe, so that link
        // alone would give the wrong path.
        EXPECT_EQ (pathFoundBy ({ "/lib64/ld-linux-x86-64.so.2", copy.getFullPathName() }), copy.getFullPathName())
            << folder << ", started through the dynamic loader";
    }

    temporary.getFile().deleteRecursively();
}

// autorun.sh runs a copy from a private folder, naming the original; the copy then takes itself
// for the original. An outside value must not move it to another medium.
TEST (RunningExecutable, TakesItselfForTheOriginalOnlyAsAPrivateCopyOfIt)
{
    const juce::TemporaryFile temporary;
    const auto root = temporary.getFile();
    const juce::File original (RUNNING_EXECUTABLE_PROBE);

    struct Case { const char* what; int folderMode; juce::String named; bool withNeighbour; bool counts; };
    // The first row is the one that counts; each row after it changes a single condition, so a
    // failure points at that condition. An empty name stands for the copy's own path, filled in
    // below.
    const Case cases[] = {
        { "a private copy naming its original", 0700, original.getFullPathName(), false, true },
        { "a copy in a folder others may enter", 0755, original.getFullPathName(), false, false },
        { "a copy in a folder its group may enter", 0750, original.getFullPathName(), false, false },
        { "a copy in a folder its group may change", 0770, original.getFullPathName(), false, false },
        { "a private copy beside another file", 0700, original.getFullPathName(), true, false },
        { "a private copy naming another program", 0700, "/bin/sh", false, false },
        { "a private copy naming a relative path", 0700, "probe", false, false },
        { "a private copy naming itself", 0700, {}, false, false },
    };

    for (const auto& c : cases)
    {
        const auto folder = root.getChildFile ("copy");
        // Without this the neighbour would stay for the later rows, which would then be refused
        // because of it and not because of the name they give.
        folder.deleteRecursively();
        const auto copy = folder.getChildFile ("probe");
        ASSERT_TRUE (folder.createDirectory() && original.copyFileTo (copy)) << c.what;
        copy.setExecutePermission (true);
        if (c.withNeighbour)
            folder.getChildFile ("neighbour").create();
        ::chmod (folder.getFullPathName().toRawUTF8(), (mode_t) c.folderMode);

        juce::ChildProcess process;
        const auto named = c.named.isEmpty() ? copy.getFullPathName() : c.named;
        // env sets the variable for the child alone and leaves the test's own environment as it
        // was.
        ASSERT_TRUE (process.start ({ "env", juce::String (RunningExecutable::copiedFromVariable) + "=" + named,
                                      copy.getFullPathName(), "file" }, juce::ChildProcess::wantStdOut)) << c.what;
        const auto answer = juce::StringArray::fromLines (process.readAllProcessOutput());
        ASSERT_TRUE (process.waitForProcessToFinish (10000)) << c.what;

        EXPECT_EQ (answer[0], (c.counts ? original : copy).getFullPathName()) << c.what;
        // Expected of refused copies too. If the answer has fewer lines, StringArray gives an
        // empty string for the index, and the check fails without a crash.
        EXPECT_EQ (answer[1], "removed") << c.what;
    }

    root.deleteRecursively();
}
