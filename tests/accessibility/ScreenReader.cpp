#include "ScreenReader.h"
#include "ShippedText.h"

#include "AccessibilityBus.h"
#include "Screen.h"

namespace
{
const juce::String speechPrefix ("SPEECH OUTPUT: '");
// Orca indents the further lines of an entry by the width of its time stamp.
const juce::String continuationIndent (juce::String::repeatedString (" ", 18));

/** An entry is "SPEECH OUTPUT: '<text>'", perhaps followed by " voice=<name>", then the
    voice's settings "{…}". */
juce::String utteranceIn (const juce::String& entry)
{
    for (auto* ending : { "' voice=", "' {", "'{" })
        if (entry.contains (ending))
            return entry.upToLastOccurrenceOf (ending, false, false);

    return entry.upToLastOccurrenceOf ("'", false, false);
}
} // namespace

ScreenReader::ScreenReader()
{
    m_folder.getChildFile ("settings").createDirectory();

    // Orca's debug log is block-buffered unless it is a terminal, and it is flushed only at
    // exit: through a terminal whose output `script` writes straight to the log, each line is
    // there as Orca says it. -d: no speech server (it hangs without a sound device) and no
    // braille display. Relative paths, from the working folder, keep the shell line plain.
    const auto orca = juce::String ("exec " ORLO_ORCA " --replace -d speech -d braille -u settings --debug-file /dev/tty");

    // --replace kills every other Orca of the user, and Orca ignores SIGTERM while it waits for
    // events: a process namespace of its own keeps other tests' Orcas out of its sight, and
    // takes Orca down with it however the test ends. Its own /proc is made private before it is
    // mounted, so the rest of the mounts may keep their propagation: changing the root's fails in
    // a chroot, where the root is no mount point. `script` also copies the log to its standard
    // output, which would flood the test's.
    m_process = std::make_unique<LauncherProcess> (
        std::vector<std::string> { "/bin/sh", "-c", "exec \"$0\" \"$@\" > /dev/null",
                                   ORLO_UNSHARE, "--pid", "--fork", "--mount-proc", "--propagation", "unchanged",
                                   "--kill-child",
                                   ORLO_SCRIPT, "--quiet", "--flush", "--command", orca.toStdString(),
                                   m_log.getFileName().toStdString() },
        m_folder.getFullPathName().toStdString(), AccessibilityBus::sessionEnvironment());
    // With speech off Orca does not greet; its log says when it listens for events.
    m_running = TestScreen::waitUntil ([this] { return m_log.loadFileAsString().contains ("ORCA: Starting registry"); }, 120000);
}

ScreenReader::~ScreenReader()
{
    m_process.reset();
    m_folder.deleteRecursively();
}

juce::StringArray ScreenReader::speech() const
{
    juce::StringArray entries;
    bool inEntry = false;

    for (const auto& line : juce::StringArray::fromLines (m_log.loadFileAsString()))
    {
        if (line.contains (speechPrefix))
        {
            entries.add (line.fromFirstOccurrenceOf (speechPrefix, false, false));
            inEntry = true;
        }
        else if (inEntry && line.startsWith (continuationIndent))
        {
            entries.getReference (entries.size() - 1) << "\n" << line.substring (continuationIndent.length());
        }
        else
        {
            inEntry = false;
        }
    }

    // Read as a user hears it: where the box broke its lines is no part of it.
    for (auto& entry : entries)
        entry = ShippedText::words (utteranceIn (entry));

    return entries;
}

juce::StringArray ScreenReader::unheardSpeech() const
{
    auto lines = speech();
    lines.removeRange (0, m_heard);
    return lines;
}

bool ScreenReader::waitToSay (const juce::String& text, int timeoutMs)
{
    return TestScreen::waitUntil ([&]
    {
        const auto lines = speech();

        for (int i = m_heard; i < lines.size(); ++i)
        {
            if (lines[i].contains (text))
            {
                m_heard = i + 1;
                return true;
            }
        }

        return false;
    }, timeoutMs);
}
