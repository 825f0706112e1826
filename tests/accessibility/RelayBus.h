#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <thread>

/** A bus address that leads to another bus (given as unix:path=…): the first connection is
    relayed at once, each later one only after a delay, or never. So the launcher's question
    whether accessibility is on gets its answers, and the bridge that connects next meets a
    bus that answers late or not at all. */
class RelayBus
{
public:
    /** laterDelayMs < 0: later connections are held for good, never read. */
    RelayBus (const juce::String& targetAddress, int laterDelayMs);
    ~RelayBus();

    const juce::String& getAddress() const noexcept { return m_address; }

    /** Waits until count connections have come in. */
    bool waitForConnections (int count, int timeoutMs) const;

private:
    void run();

    const juce::String m_targetPath;
    const int m_laterDelayMs;
    juce::File m_folder { juce::File::createTempFile ("relay-bus") };
    juce::String m_address;
    int m_listener = -1;
    int m_stopPipe[2] = { -1, -1 };
    std::atomic<int> m_connections { 0 };
    std::thread m_thread;

    JUCE_DECLARE_NON_COPYABLE (RelayBus)
};
