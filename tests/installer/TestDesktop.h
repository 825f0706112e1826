#pragma once

#include "TemporaryFolder.h"

#include <optional>
#include <string>
#include <vector>

/** A desktop configuration of its own in a temporary folder (home, data and configuration
    folders, the system's MIME database and nothing else), in which the opener runs as a
    child process. Its default handler for installer packages, once installed, records the
    arguments it is started with, and ends when the desktop is destroyed. */
class TestDesktop
{
public:
    TestDesktop();
    ~TestDesktop();

    /** Makes the recorder the default handler for installer packages (application/x-xar). */
    void installRecorder() const;
    /** Installs a recorder application named name for the types, filed under categories (a
        bare registration where empty), their default where isDefault; it records its name
        before the path. Desktops list applications for types from their cache, which this
        brings up to date, as installing a package does. */
    void installApplication (const juce::String& name, const juce::StringArray& mimeTypes,
                             const juce::String& categories, bool isDefault);
    /** Installs the recorder as the default handler, but the desktop fails to start it. */
    void installHandlerThatCannotStart();

    /** Opens path in a child process with this desktop's environment, once the attempt has
        been given up when afterGivingUp; the child's exit code (0: a handler accepted it,
        1: no application opens it, 3: it was not started), or -1 when it did not end within
        five seconds. */
    int openInChildProcess (const juce::String& path, bool afterGivingUp = false) const;

    /** What the child processes and the handlers wrote to their output, for failure messages. */
    juce::String getChildOutput() const;

    /** The arguments of the recorder's latest start that no earlier call returned, waiting up
        to five seconds for one. */
    std::optional<std::vector<std::string>> waitForRecordedArguments() const;

    /** The variables of the recorder's latest start, as NAME=value lines. */
    juce::StringArray recordedEnvironment() const;

    /** How many times the recorder has been started so far. */
    int recordedCalls() const;

    /** The variables that make a process use this desktop configuration. */
    juce::StringPairArray getEnvironment() const;

    /** The working directory of the child process and whatever it starts. */
    juce::File getWorkingDirectory() const;
    juce::File getMedium() const;
    juce::File makeMediumFile (const juce::String& relativePath, const juce::String& content) const;
    juce::File makeMediumFolder (const juce::String& relativePath) const;

private:
    std::vector<std::string> makeEnvironment() const;

    TemporaryFolder m_folder;
    /** Held for the desktop's life: the recorder, once it has recorded, waits for it. */
    int m_lock = -1;
    bool m_handlersCannotStart = false;
    juce::StringArray m_defaults;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TestDesktop)
};
