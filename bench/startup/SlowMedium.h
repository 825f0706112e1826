#pragma once

#include <juce_core/juce_core.h>

/** A medium served by the slow-medium tool from its state folder: its caches emptied on request,
    its reads counted since. */
class SlowMedium
{
public:
    SlowMedium (juce::String tool, juce::String state);

    /** A path on the mounted medium. */
    juce::String pathOf (const juce::String& onMedium) const;

    /** Empties every cache of the medium (it is mounted anew) and zeroes its counters. */
    bool emptyCaches() const;

    struct Reads
    {
        long count = -1, kb = -1;
    };

    Reads readsSinceEmptied() const;

private:
    std::optional<juce::String> run (const char* command) const;

    const juce::String m_tool, m_state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlowMedium)
};
