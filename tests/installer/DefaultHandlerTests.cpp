/*
 * Checks how a package reaches the desktop's default handler, by opening it in a child process
 * with a desktop of the test's own. A test installs handlers, puts a package on the medium, runs
 * the child and reads its exit code: 0 for opened, 1 for no application, 3 for not started. What a
 * handler received is read from its recording, which is waited for separately because the child
 * does not wait for the handler.
 */
#include "JucePrinters.h"
#include "TestDesktop.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Every character a shell or a command line could act on, and some that need encoding.
const juce::String hostileFolder = juce::CharPointer_UTF8 ("Disc \"double\" 'single' `touch Y` $(touch X) \\ ; | & *\nnext line Tonmère Ünïcødé 日本語");
// If a shell expanded this name, a file X would be left behind and appear in a folder listing.
const char* const hostilePackage = "A $(touch X).pkg";

// Lists files and folders at every depth by relative path. The result is sorted because directory
// order is not fixed, and two listings must compare equal.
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
        // Taken after the package is made, so that any later difference comes from opening it.
        const auto mediumBefore = listEntries (desktop.getMedium());

        // The recorder stays running afterwards, as an installer would: an opener that waited
        // for it would still be running when the child is given up (-1).
        EXPECT_EQ (desktop.openInChildProcess (package.getFullPathName()), 0) << desktop.getChildOutput();

        // Exactly one argument is expected: a path split at its spaces, quotes or line break would
        // arrive as several.
        EXPECT_EQ (desktop.waitForRecordedArguments(), std::make_optional (std::vector<std::string> { package.getFullPathName().toStdString() }));
        EXPECT_EQ (listEntries (desktop.getWorkingDirectory()), juce::StringArray()) << "something ran in the working directory";
        EXPECT_EQ (listEntries (desktop.getMedium()), mediumBefore);
    }
}

TEST (DefaultHandlerTest, TellsNoApplicationApartFromAHandlerThatDidNotStart)
{
    constexpr int noApplication = 1, notStarted = 3;

    struct Case
    {
        const char* what;
        // Both are functions because each case gets a fresh desktop inside the loop: configure
        // installs its handlers, then path creates the package there and returns its name.
        std::function<void (TestDesktop&)> configure;
        std::function<juce::String (const TestDesktop&)> path;
        int expected;
    };

    const auto none = [] (TestDesktop&) {};
    const auto recorder = [] (TestDesktop& d) { d.installRecorder(); };
    const auto filePackage = [] (const TestDesktop& d) { return d.makeMediumFile ("Tonmere 4.pkg", "xar!").getFullPathName(); };

    const Case cases[] = {
        { "no handler at all", none, filePackage, noApplication },
        { "a folder package, and no handler for folders", recorder,
          [] (const TestDesktop& d) { return d.makeMediumFolder ("Tonmere Recording Studio.pkg").getFullPathName(); }, noApplication },
        { "a handler that the desktop fails to start", [] (TestDesktop& d) { d.installHandlerThatCannotStart(); }, filePackage, notStarted },
        { "missing file", recorder, [] (const TestDesktop& d) { return d.getMedium().getChildFile ("missing.pkg").getFullPathName(); }, notStarted },
        { "empty path", recorder, [] (const TestDesktop&) { return juce::String(); }, notStarted },
    };

    for (const auto& c : cases)
    {
        TestDesktop desktop;
        c.configure (desktop);
        EXPECT_EQ (desktop.openInChildProcess (c.path (desktop)), c.expected) << c.what << "\n" << desktop.getChildOutput();
    }
}

TEST (DefaultHandlerTest, NothingStartsOnceTheAttemptWasGivenUp)
{
    TestDesktop desktop;
    desktop.installRecorder();
    const auto package = desktop.makeMediumFile ("Tonmere 4.pkg", "xar!");

    // The user has been told the package was not opened: it must not open afterwards.
    EXPECT_EQ (desktop.openInChildProcess (package.getFullPathName(), true), 3) << desktop.getChildOutput();
    // A handler started in spite of this could record its call after the child has ended. The half
    // second gives it time to do so before the calls are counted.
    juce::Thread::sleep (500);
    EXPECT_EQ (desktop.recordedCalls(), 0);
}

TEST (DefaultHandlerTest, APackageGoesToTheDesktopsInstallerNeverToAnArchiveManager)
{
    // Each application is registered for this one type, so the cases differ in categories, order
    // and default alone.
    const juce::String deb ("application/vnd.debian.binary-package");

    struct Application { const char* name; const char* categories; bool isDefault; };
    struct Case
    {
        const char* what;
        std::vector<Application> applications;
        const char* expected;   // the application that gets the package; null: none does
    };

    // Being the default is not enough for an archive manager, and calling itself a system tool
    // does not help it. An editor is not chosen either, even when nothing else remains.
    const Case cases[] = {
        { "the archive manager is the default, a software centre is recommended",
          { { "archiver", "GNOME;GTK;Utility;Archiving;Compression", true }, { "software", "GNOME;GTK;System;PackageManager", false } }, "software" },
        { "a file manager is the default, an installer is recommended",
          { { "files", "GNOME;GTK;System;Core;FileManager", true }, { "installer", "System", false } }, "installer" },
        { "the default is a system tool that is no archive manager",
          { { "discover", "Qt;KDE;System", true }, { "archiver", "Utility;Archiving", false } }, "discover" },
        { "an application the user registered without categories is chosen on purpose",
          { { "bare", "", true }, { "software", "System", false } }, "bare" },
        { "no default: the first recommended installer, not the archive manager before it",
          { { "archiver", "Utility;Archiving", false }, { "editor", "Utility;TextEditor", false }, { "software", "System", false } }, "software" },
        { "only an archive manager", { { "archiver", "Utility;Archiving", true } }, nullptr },
        { "an archive manager that calls itself a system tool, and an editor",
          { { "archiver", "System;Archiving", true }, { "editor", "Utility;TextEditor", false } }, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestDesktop desktop;

        for (const auto& application : c.applications)
            desktop.installApplication (application.name, { deb }, application.categories, application.isDefault);

        const auto package = desktop.makeMediumFile ("Tonmere_4_1_2/tonmere_4.1.2_amd64.deb", "!<arch>\n");

        // With no suitable application, the child must report that none was found, and none of
        // those installed may have been called.
        if (c.expected == nullptr)
        {
            EXPECT_EQ (desktop.openInChildProcess (package.getFullPathName()), 1) << desktop.getChildOutput();
            EXPECT_EQ (desktop.recordedCalls(), 0);
            continue;
        }

        EXPECT_EQ (desktop.openInChildProcess (package.getFullPathName()), 0) << desktop.getChildOutput();
        // The application's name is recorded before the path, so this shows who got the package as
        // well as what was passed.
        EXPECT_EQ (desktop.waitForRecordedArguments(),
                   std::make_optional (std::vector<std::string> { c.expected, package.getFullPathName().toStdString() }));
    }
}
