/*
 * Listens on a Unix socket in a temporary folder and passes bytes between its clients and the bus
 * at the target address. The constructor prepares the socket and a stop pipe, then starts a thread
 * whose single poll loop accepts clients, connects them to the target once they are due and copies
 * data both ways. The atomic connection count is how that thread reports to waitForConnections.
 */
#include "RelayBus.h"

#include "AccessibilityBus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace
{
sockaddr_un socketAddress (const juce::String& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    path.copyToUTF8 (address.sun_path, sizeof (address.sun_path));
    return address;
}

int connectTo (const juce::String& path)
{
    const auto address = socketAddress (path);
    const auto fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    ::connect (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address));
    return fd;
}

/** Copies what one side has sent to the other; false once either side has gone. */
bool forward (int from, int to)
{
    char buffer[4096];
    // read gives 0 at end of stream and -1 on error, and both count as gone. MSG_NOSIGNAL turns a
    // write to a closed peer into an error instead of a SIGPIPE that would end the process.
    const auto received = ::read (from, buffer, sizeof (buffer));
    return received > 0 && ::send (to, buffer, (size_t) received, MSG_NOSIGNAL) == received;
}

/** A connection that came in, and the bus it is relayed to once its time has come. */
struct Connection
{
    int client = -1;
    int bus = -1;
    juce::uint32 relayAt = 0;
    bool held = false;  // never relayed
};
} // namespace

RelayBus::RelayBus (const juce::String& targetAddress, int laterDelayMs)
    : m_targetPath (AccessibilityBus::socketOf (targetAddress).getFullPathName()),
      m_laterDelayMs (laterDelayMs)
{
    jassert (m_targetPath.isNotEmpty());
    m_folder.createDirectory();
    const auto path = m_folder.getChildFile ("bus").getFullPathName();
    const auto address = socketAddress (path);
    m_listener = ::socket (AF_UNIX, SOCK_STREAM, 0);

    if (::bind (m_listener, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0)
        ::listen (m_listener, 8);

    m_address = "unix:path=" + path;
    [[maybe_unused]] const auto piped = ::pipe (m_stopPipe);
    // Started last, because run() uses the listener and the stop pipe from its first round.
    m_thread = std::thread ([this] { run(); });
}

RelayBus::~RelayBus()
{
    ::close (m_stopPipe[1]);
    // Closing the write end raises POLLHUP on the read end, which ends run(). The descriptors it
    // polls may be closed only after the join.
    m_thread.join();
    ::close (m_stopPipe[0]);
    ::close (m_listener);
    m_folder.deleteRecursively();
}

bool RelayBus::waitForConnections (int count, int timeoutMs) const
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (m_connections < count && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (20);

    return m_connections >= count;
}

void RelayBus::run()
{
    std::vector<Connection> connections;

    for (;;)
    {
        std::vector<pollfd> watched { { m_stopPipe[0], POLLIN, 0 }, { m_listener, POLLIN, 0 } };
        std::vector<Connection*> relayed;
        const auto now = juce::Time::getMillisecondCounter();

        for (auto& connection : connections)
        {
            // Until it is due, a client is not polled, so what it sends waits in its socket. The
            // 20 ms poll timeout brings the loop back here even when nothing happens.
            if (connection.bus < 0 && ! connection.held && now >= connection.relayAt)
                connection.bus = connectTo (m_targetPath);

            if (connection.bus >= 0)
            {
                watched.insert (watched.end(), { { connection.client, POLLIN, 0 }, { connection.bus, POLLIN, 0 } });
                relayed.push_back (&connection);
            }
        }

        ::poll (watched.data(), watched.size(), 20);

        if (watched[0].revents != 0)
            break;

        if ((watched[1].revents & POLLIN) != 0)
        {
            const auto later = m_connections++ > 0;
            // With a delay of 500, a second client accepted at 1000 is due at 1500; with -1 the
            // delay is clamped to 0 and held is set instead.
            connections.push_back ({ ::accept (m_listener, nullptr, nullptr), -1,
                                     now + (later ? (juce::uint32) juce::jmax (0, m_laterDelayMs) : 0u),
                                     later && m_laterDelayMs < 0 });
        }

        for (size_t i = 0; i < relayed.size(); ++i)
        {
            // Slots 0 and 1 are the stop pipe and the listener, so pair 1 sits at 4 and 5.
            const auto& client = watched[2 + 2 * i];
            const auto& bus = watched[3 + 2 * i];

            if (((client.revents & (POLLIN | POLLHUP)) != 0 && ! forward (client.fd, bus.fd))
                || ((bus.revents & (POLLIN | POLLHUP)) != 0 && ! forward (bus.fd, client.fd)))
            {
                // Either side gone: so is the other, and the pair is done.
                ::close (std::exchange (relayed[i]->bus, -1));
                ::shutdown (client.fd, SHUT_RDWR);
                // With bus back at -1 and relayAt long past, the next round would otherwise
                // connect this client again.
                relayed[i]->held = true;
            }
        }
    }

    for (const auto& connection : connections)
    {
        ::close (connection.client);
        ::close (connection.bus);
    }
}
