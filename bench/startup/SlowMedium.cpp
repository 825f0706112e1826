/*
 * Each command to the medium runs the tool once as a child process through run(), whose empty
 * result means that the tool did not start or exited non-zero.
 */
#include "SlowMedium.h"

#include <cstdio>

SlowMedium::SlowMedium (juce::String tool, juce::String state)
    : m_tool (std::move (tool)), m_state (std::move (state))
{
}

juce::String SlowMedium::pathOf (const juce::String& onMedium) const
{
    return m_state + "/mnt/" + onMedium;
}

bool SlowMedium::emptyCaches() const
{
    return run ("cold").has_value();
}

SlowMedium::Reads SlowMedium::readsSinceEmptied() const
{
    // The tool prints "reads=N kb=N".
    const auto output = run ("stats");

    if (! output)
        return {};

    const auto field = [&] (const char* name)
    {
        // The number ends at the first non-digit: "reads=120 kb=480" gives 120 for reads and 480
        // for kb.
        return (long) output->fromFirstOccurrenceOf (juce::String (name) + "=", false, false).getLargeIntValue();
    };
    return { field ("reads"), field ("kb") };
}

std::optional<juce::String> SlowMedium::run (const char* command) const
{
    juce::ChildProcess tool;

    if (! tool.start (juce::StringArray { m_tool, command, m_state }))
        return std::nullopt;

    // Reading the output to its end first keeps the tool from blocking on a full pipe.
    const auto output = tool.readAllProcessOutput();

    if (tool.getExitCode() != 0)
    {
        std::fprintf (stderr, "slow-medium %s failed: %s\n", command, output.toRawUTF8());
        return std::nullopt;
    }

    return output;
}
