#include "SingleInstance.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
constexpr int connectRetryMs = 50;

/** A folder the user alone owns and reaches, that is no link; false otherwise. */
bool isPrivateFolder (const juce::String& path)
{
    const auto fd = ::open (path.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);

    if (fd < 0)
        return false;

    struct stat info {};
    const auto isPrivate = ::fstat (fd, &info) == 0 && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
    ::close (fd);
    return isPrivate;
}

/** The launcher's own folder in the user's runtime folder (which the desktop makes private
    to the user), or else a private one of the user's below the temporary folder; empty
    when neither is the user's alone. */
juce::String lockFolder()
{
    const auto* runtime = std::getenv ("XDG_RUNTIME_DIR");
    const auto* temporary = std::getenv ("TMPDIR");
    const auto fallback = juce::String (temporary != nullptr && *temporary == '/' ? temporary : "/tmp")
                        + "/orlo-setup-" + juce::String ((int) ::getuid());

    if (runtime != nullptr && *runtime == '/' && isPrivateFolder (runtime))
    {
        const auto folder = juce::String (runtime) + "/orlo-setup";
        ::mkdir (folder.toRawUTF8(), 0700);
        return isPrivateFolder (folder) ? folder : juce::String();
    }

    ::mkdir (fallback.toRawUTF8(), 0700);
    return isPrivateFolder (fallback) ? fallback : juce::String();
}

/** A display's name made into a file name. */
juce::String asFileName (const juce::String& display)
{
    juce::String key ("display-");

    for (auto c : display)
        key << (juce::CharacterFunctions::isLetterOrDigit (c) || c == '.' || c == '-' ? juce::String::charToString (c) : "_");

    return key;
}

bool toAddress (const juce::String& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const auto length = path.getNumBytesAsUTF8();

    if (length == 0 || length >= sizeof (address.sun_path))
        return false;

    std::memcpy (address.sun_path, path.toRawUTF8(), length);
    return true;
}
} // namespace

SingleInstance::SingleInstance()
{
    const auto folder = lockFolder();

    if (folder.isEmpty())
        return;

    const auto* display = std::getenv ("DISPLAY");
    const auto base = folder + "/" + keyForDisplay (display != nullptr ? display : "");
    m_socketPath = base + ".socket";
    m_lockFd = ::open ((base + ".lock").toRawUTF8(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);

    if (m_lockFd >= 0 && ::flock (m_lockFd, LOCK_EX | LOCK_NB) != 0)
        m_isFirst = errno != EWOULDBLOCK;
}

SingleInstance::~SingleInstance()
{
    stopListening();

    if (m_listenFd >= 0)
    {
        ::unlink (m_socketPath.toRawUTF8());
        ::close (m_listenFd);
    }

    if (m_lockFd >= 0)
        ::close (m_lockFd);
}

juce::String SingleInstance::keyForDisplay (const juce::String& display)
{
    // [protocol/][host]:number[.screen]. The framework opens ":0.0" when DISPLAY is empty.
    const auto name = display.isEmpty() ? juce::String (":0.0") : display;
    const auto colon = name.lastIndexOfChar (':');
    const auto number = name.substring (colon + 1).upToFirstOccurrenceOf (".", false, false);

    if (colon < 0 || number.isEmpty() || ! number.containsOnly ("0123456789"))
        return asFileName (name);

    // No host, the host "unix" and the protocol "unix/" all name the server's local socket.
    const auto address = name.substring (0, colon);
    const auto host = address.startsWith ("unix/") ? address.substring (5) : address;
    const auto isLocalSocket = host.isEmpty() || host == "unix";

    // Every screen of a server, and both spellings of its local socket, are one display. A host
    // named over the network stays a display of its own, "localhost" included: an ssh session
    // forwards its remote display to a local port that a local server of the same number may
    // not be listening on, so it cannot be told to be the same server.
    return asFileName ((isLocalSocket ? juce::String() : address) + ":" + number);
}

bool SingleInstance::askRunningToShow() const
{
    sockaddr_un address;

    if (! toAddress (m_socketPath, address))
        return false;

    // The running launcher may still be starting up (it listens once its window exists), or be
    // stopped or frozen with its queue of connections full. A non-blocking connect to a local
    // socket never waits: it is queued, or refused at once, and tried again until the deadline.
    // Being queued is enough: the running launcher shows its window when it next accepts.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) answerTimeoutMs;

    do
    {
        const auto fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);

        if (fd < 0)
            return false;

        const auto connected = ::connect (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;
        ::close (fd);

        if (connected)
            return true;

        juce::Thread::sleep (connectRetryMs);
    }
    while (juce::Time::getMillisecondCounter() < deadline);

    return false;
}

void SingleInstance::listen (std::function<void()> show)
{
    sockaddr_un address;

    if (m_lockFd < 0 || ! m_isFirst || ! toAddress (m_socketPath, address))
        return;

    // Holding the lock, this launcher owns the socket's name: an old one is left from a run
    // that ended without removing it.
    ::unlink (m_socketPath.toRawUTF8());
    m_listenFd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);

    if (m_listenFd < 0)
        return;

    if (::bind (m_listenFd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0 || ::listen (m_listenFd, 4) != 0)
    {
        ::close (m_listenFd);
        m_listenFd = -1;
        return;
    }

    juce::LinuxEventLoop::registerFdCallback (m_listenFd, [show = std::move (show)] (int fd)
    {
        for (int connection; (connection = ::accept4 (fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            ::close (connection);

        show();
    });
}

void SingleInstance::stopListening()
{
    if (m_listenFd >= 0)
        juce::LinuxEventLoop::unregisterFdCallback (m_listenFd);
}
