#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Tarvel
{

/** Just enough of the D-Bus wire protocol to ask a bus a few questions before a deadline:
    unix-socket addresses, EXTERNAL authentication, method calls with string arguments, and
    replies holding one boolean or string (inside a variant or not).

    It stands in for the D-Bus library, which brings libsystemd with its compression and
    crypto libraries along (about 1.3 MB resident) into every start on a desktop whose
    accessibility is off, only to learn that it is off. */
class BusConnection
{
public:
    /** Connects, authenticates and says Hello, giving up at the deadline (a value of
        juce::Time::getMillisecondCounter()). */
    BusConnection (const juce::String& address, juce::uint32 deadline);
    ~BusConnection();

    bool isOpen() const noexcept { return m_socket >= 0; }

    /** The reply's first argument (a bool or a String); void on an error reply, an answer
        the connection cannot read, or none before the deadline. */
    juce::var call (const char* destination, const char* path, const char* interface, const char* member,
                    const juce::StringArray& arguments = {});

private:
    using Bytes = std::vector<juce::uint8>;

    bool connectToAny (const juce::String& address);
    bool authenticate();
    bool waitUntilReady (short events) const;
    bool send (const Bytes& bytes);
    bool receive (juce::uint8* data, size_t size);
    bool receiveLine (juce::String& line);
    juce::var receiveReply (juce::uint32 serial);

    const juce::uint32 m_deadline;
    int m_socket = -1;
    juce::uint32 m_lastSerial = 0;

    // No leak detector: a connection to a bus that never answers may still be waiting in its
    // thread when the application ends.
    JUCE_DECLARE_NON_COPYABLE (BusConnection)
};

} // namespace Tarvel
