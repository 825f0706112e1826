#include "SingleInstance.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
constexpr int connectRetryMs = 50;
constexpr char shownAnswer = 1;

/** Names tried for the lock folder below the temporary folder before the launcher gives up its
    single-instance rule and opens a window of its own. */
constexpr int fallbackNames = 16;

/** Opens a folder the user alone owns and reaches, that is no link; -1 otherwise. A relative
    path is taken from the folder parentFd. */
int openPrivateFolder (int parentFd, const char* path)
{
    const auto fd = ::openat (parentFd, path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);

    if (fd < 0)
        return -1;

    struct stat info {};

    if (::fstat (fd, &info) == 0 && info.st_uid == ::getuid() && (info.st_mode & 077) == 0)
        return fd;

    ::close (fd);
    return -1;
}

/** The launcher's own folder in the user's runtime folder (which the desktop makes private
    to the user), or else the first of its names below the temporary folder that is the user's
    alone, opened; -1 when none is. */
int openLockFolder()
{
    const auto* runtime = std::getenv ("XDG_RUNTIME_DIR");

    if (runtime != nullptr && *runtime == '/')
    {
        if (const auto runtimeFd = openPrivateFolder (AT_FDCWD, runtime); runtimeFd >= 0)
        {
            ::mkdirat (runtimeFd, "orlo-setup", 0700);
            const auto folderFd = openPrivateFolder (runtimeFd, "orlo-setup");
            ::close (runtimeFd);
            return folderFd;
        }
    }

    // Anyone may make a folder in the temporary folder, under the name this user's would have:
    // one that is not the user's alone is passed over for the next name, which every launch of
    // the user's tries in the same order, so that they still meet in one folder.
    const auto* temporary = std::getenv ("TMPDIR");
    const auto fallback = juce::String (temporary != nullptr && *temporary == '/' ? temporary : "/tmp")
                        + "/orlo-setup-" + juce::String ((int) ::getuid());

    for (int attempt = 0; attempt < fallbackNames; ++attempt)
    {
        const auto folder = attempt == 0 ? fallback : fallback + "." + juce::String (attempt);
        ::mkdir (folder.toRawUTF8(), 0700);

        if (const auto folderFd = openPrivateFolder (AT_FDCWD, folder.toRawUTF8()); folderFd >= 0)
            return folderFd;
    }

    return -1;
}

/** A display's name made into a file name. */
juce::String asFileName (const juce::String& display)
{
    juce::String key ("display-");

    for (auto c : display)
        key << (juce::CharacterFunctions::isLetterOrDigit (c) || c == '.' || c == '-' ? juce::String::charToString (c) : "_");

    return key;
}

/** The socket named name in the folder folderFd, addressed through the process's link to that
    descriptor: it leads to the very folder that was checked, however long the folder's own
    path is. False when even this address is too long for a socket. */
bool toAddress (int folderFd, const juce::String& name, sockaddr_un& address)
{
    const auto path = "/proc/self/fd/" + juce::String (folderFd) + "/" + name;
    address = {};
    address.sun_family = AF_UNIX;
    const auto length = path.getNumBytesAsUTF8();

    if (folderFd < 0 || length >= sizeof (address.sun_path))
        return false;

    std::memcpy (address.sun_path, path.toRawUTF8(), length);
    return true;
}

/** One request to show the window: true when the running launcher answered before the
    deadline that it has. A queued connection alone proves nothing: a stopped launcher's queue
    takes connections too. */
bool requestShown (const sockaddr_un& address, juce::uint32 deadline)
{
    const auto fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);

    if (fd < 0)
        return false;

    // A non-blocking connect to a local socket never waits: it is queued, or refused at once.
    auto shown = false;

    if (::connect (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0)
    {
        pollfd answer { fd, POLLIN, 0 };
        const auto remainingMs = (int) (deadline - juce::jmin (deadline, juce::Time::getMillisecondCounter()));
        char byte = 0;
        shown = ::poll (&answer, 1, remainingMs) == 1 && ::recv (fd, &byte, 1, 0) == 1 && byte == shownAnswer;
    }

    ::close (fd);
    return shown;
}
} // namespace

struct SingleInstance::Handles
{
    /** The socket's name in the lock folder. */
    juce::String socketName;
    int folderFd = -1;
    int lockFd = -1;
    int listenFd = -1;
};

SingleInstance::SingleInstance()
    : m_handles (std::make_unique<Handles>())
{
    m_handles->folderFd = openLockFolder();

    if (m_handles->folderFd < 0)
        return;

    const auto* display = std::getenv ("DISPLAY");
    const auto key = keyForDisplay (display != nullptr ? display : "");
    m_handles->socketName = key + ".socket";
    m_handles->lockFd = ::openat (m_handles->folderFd, (key + ".lock").toRawUTF8(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);

    if (m_handles->lockFd >= 0 && ::flock (m_handles->lockFd, LOCK_EX | LOCK_NB) != 0)
        m_isFirst = errno != EWOULDBLOCK;
}

SingleInstance::~SingleInstance()
{
    stopListening();

    if (m_handles->listenFd >= 0)
    {
        ::unlinkat (m_handles->folderFd, m_handles->socketName.toRawUTF8(), 0);
        ::close (m_handles->listenFd);
    }

    if (m_handles->lockFd >= 0)
        ::close (m_handles->lockFd);

    if (m_handles->folderFd >= 0)
        ::close (m_handles->folderFd);
}

juce::String SingleInstance::keyForDisplay (const juce::String& display)
{
    // [protocol/][host]:number[.screen]. The framework opens ":0.0" when DISPLAY is empty.
    const auto name = display.isEmpty() ? juce::String (":0.0") : display;
    const auto colon = name.lastIndexOfChar (':');
    const auto digits = name.substring (colon + 1).upToFirstOccurrenceOf (".", false, false);

    if (colon < 0 || digits.isEmpty() || ! digits.containsOnly ("0123456789"))
        return asFileName (name);

    // Xlib reads the number as a decimal: ":061" is ":61".
    auto number = digits.trimCharactersAtStart ("0");

    if (number.isEmpty())
        number = "0";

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

    if (! toAddress (m_handles->folderFd, m_handles->socketName, address))
        return false;

    // The running launcher may still be starting up (it listens once its window exists), or be
    // stopped or frozen with its queue of connections full: asked again until the deadline.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) answerTimeoutMs;

    do
    {
        if (requestShown (address, deadline))
            return true;

        juce::Thread::sleep (connectRetryMs);
    }
    while (juce::Time::getMillisecondCounter() < deadline);

    return false;
}

void SingleInstance::listen (std::function<void()> show)
{
    sockaddr_un address;

    if (m_handles->lockFd < 0 || ! m_isFirst || ! toAddress (m_handles->folderFd, m_handles->socketName, address))
        return;

    // Holding the lock, this launcher owns the socket's name: an old one is left from a run
    // that ended without removing it.
    ::unlinkat (m_handles->folderFd, m_handles->socketName.toRawUTF8(), 0);
    m_handles->listenFd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);

    if (m_handles->listenFd < 0)
        return;

    if (::bind (m_handles->listenFd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0 || ::listen (m_handles->listenFd, 4) != 0)
    {
        ::close (m_handles->listenFd);
        m_handles->listenFd = -1;
        return;
    }

    juce::LinuxEventLoop::registerFdCallback (m_handles->listenFd, [show = std::move (show)] (int fd)
    {
        // A later launch that gave up meanwhile has closed its end: no signal for writing to it.
        for (int connection; (connection = ::accept4 (fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        {
            show();
            ::send (connection, &shownAnswer, 1, MSG_NOSIGNAL);
            ::close (connection);
        }
    });
}

void SingleInstance::stopListening()
{
    if (m_handles->listenFd >= 0)
        juce::LinuxEventLoop::unregisterFdCallback (m_handles->listenFd);
}
