#pragma once

#include <juce_core/juce_core.h>

/** A bus that accepts connections and never answers: a socket that listens in a folder of
    its own and is never read. */
class SilentBus
{
public:
    SilentBus();
    ~SilentBus();

    const juce::String& getAddress() const noexcept { return m_address; }

private:
    juce::File m_folder { juce::File::createTempFile ("silent-bus") };
    juce::String m_address;
    int m_socket = -1;

    JUCE_DECLARE_NON_COPYABLE (SilentBus)
};
