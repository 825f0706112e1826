#include "ScreenReader.h"

#include "AccessibilityBus.h"
#include "Screen.h"

namespace
{
const juce::String speechPrefix ("SPEECH OUTPUT: '");
}

ScreenReader::ScreenReader()
{
    const auto settings = m_folder.getChildFile ("settings");
    settings.createDirectory();

    // -d: no speech server (it hangs without a sound device) and no braille display.
    m_process = std::make_unique<LauncherProcess> (
        std::vector<std::string> { ORLO_ORCA, "--replace", "-d", "speech", "-d", "braille", "-u",
                                   settings.getFullPathName().toStdString(), "--debug-file",
                                   m_log.getFullPathName().toStdString() },
        m_folder.getFullPathName().toStdString(), AccessibilityBus::sessionEnvironment());
    // With speech off Orca does not greet; its log says when it has started.
    m_running = TestScreen::waitUntil ([this] { return m_log.loadFileAsString().contains ("ORCA: Launching"); }, 60000);
}

ScreenReader::~ScreenReader()
{
    m_process.reset();
    m_folder.deleteRecursively();
}

juce::StringArray ScreenReader::speech() const
{
    juce::StringArray lines;

    for (const auto& line : juce::StringArray::fromLines (m_log.loadFileAsString()))
        if (line.contains (speechPrefix))
            lines.add (line.fromFirstOccurrenceOf (speechPrefix, false, false).upToLastOccurrenceOf ("'", false, false));

    return lines;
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
