#include "JucePrinters.h"
#include "TestDesktop.h"

#include <gtest/gtest.h>

namespace
{
    // Every character a shell or a command line could act on, and some that need encoding.
    const juce::String hostileFolder = juce::CharPointer_UTF8 ("Disc \"double\" 'single' `touch Y` $(touch X) \\ ; | & *\nnext line Tonmère Ünïcødé 日本語");
    const char* const hostilePackage = "A $(touch X).pkg";

    juce::StringArray listEntries (const juce::File& folder)
    {
        juce::StringArray entries;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
            entries.add (entry.getFile().getRelativePathFrom (folder));

        entries.sort (false);
        return entries;
    }
}

TEST (DefaultHandlerTest, TheHandlerReceivesExactlyThePackagePathAndNothingElseRuns)
{
    struct Case { const char* name; bool executable; };

    for (const auto& c : { Case { "plain package", false }, Case { "package with execute bit", true } })
    {
        SCOPED_TRACE (c.name);
        TestDesktop desktop;
        desktop.installRecorder();

        // Run as a program, this package would leave a file behind.
        const auto package = desktop.makeMediumFile (hostileFolder + "/" + hostilePackage, "#!/bin/sh\ntouch RAN\n");
        package.setExecutePermission (c.executable);
        const auto mediumBefore = listEntries (desktop.getMedium());

        // The recorder stays running afterwards, as an installer would: an opener that waited
        // for it would still be running when the child is given up (-1).
        EXPECT_EQ (desktop.openInChildProcess (package.getFullPathName()), 0) << desktop.getChildOutput();

        EXPECT_EQ (desktop.waitForRecordedArguments(), std::make_optional (std::vector<std::string> { package.getFullPathName().toStdString() }));
        EXPECT_EQ (listEntries (desktop.getWorkingDirectory()), juce::StringArray()) << "something ran in the working directory";
        EXPECT_EQ (listEntries (desktop.getMedium()), mediumBefore);
    }
}

TEST (DefaultHandlerTest, AnswersFalseWhenNoHandlerTakesTheFile)
{
    TestDesktop desktop;
    const auto package = desktop.makeMediumFile ("Tonmere 4.pkg", "xar!");

    EXPECT_EQ (desktop.openInChildProcess (package.getFullPathName()), 1) << "no handler at all";

    desktop.installRecorder();
    const auto folderPackage = desktop.makeMediumFolder ("Tonmere Recording Studio.pkg");

    EXPECT_EQ (desktop.openInChildProcess (folderPackage.getFullPathName()), 1) << "a folder package, and no handler for folders";
    EXPECT_EQ (desktop.openInChildProcess (desktop.getMedium().getChildFile ("missing.pkg").getFullPathName()), 1) << "missing file";
    EXPECT_EQ (desktop.openInChildProcess (""), 1) << "empty path";
}
