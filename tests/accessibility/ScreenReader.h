#pragma once

#include "LauncherProcess.h"

#include <juce_core/juce_core.h>

#include <memory>

/** Orca, the desktop's screen reader, started in the test's session bus with speech and
    braille output off, settings of its own and a process namespace of its own (which needs
    root). What a user would hear is read from its debug log, where every utterance is a
    "SPEECH OUTPUT:" entry, written as it is said. Orca can lag by many seconds on a busy
    machine: waits are for new entries, with generous bounds. Stopped when destroyed. */
class ScreenReader
{
public:
    ScreenReader();
    ~ScreenReader();

    /** Whether Orca came up. */
    bool isRunning() const noexcept { return m_running; }

    /** Waits for an utterance, after those already waited past, that contains text; true
        when it came. Utterances before it are passed over. */
    bool waitToSay (const juce::String& text, int timeoutMs = 60000);

    /** Every utterance so far; one that spans lines keeps its line breaks. */
    juce::StringArray speech() const;
    /** The utterances not yet waited past. */
    juce::StringArray unheardSpeech() const;

private:
    juce::File m_folder { juce::File::createTempFile ("orca") };
    juce::File m_log { m_folder.getChildFile ("debug.log") };
    std::unique_ptr<LauncherProcess> m_process;
    int m_heard = 0;
    bool m_running = false;

    JUCE_DECLARE_NON_COPYABLE (ScreenReader)
};
