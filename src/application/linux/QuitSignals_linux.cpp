#include "QuitSignals.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
int signalPipe[2] = { -1, -1 };

/** Set once the message loop reads the pipe. */
volatile std::sig_atomic_t delivering = 0;

void writeToPipe (int)
{
    // Before the window's quit path exists, nothing is held that an ending must give back, and
    // start-up may take long (a slow medium): the launcher ends at once, as it ends by choice.
    if (delivering == 0)
        ::_exit (0);

    const auto savedErrno = errno;
    const char byte = 'q';
    [[maybe_unused]] const auto written = ::write (signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void drainPipe (int fd)
{
    char bytes[64];
    while (::read (fd, bytes, sizeof (bytes)) > 0)
    {
    }
}
} // namespace

void QuitSignals::catchSignals()
{
    // Non-blocking both ways: a full pipe already says "quit", and reading stops when empty.
    // Close-on-exec, so that no installer started later holds it.
    if (::pipe2 (signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    struct sigaction action {};
    action.sa_handler = writeToPipe;
    action.sa_flags = SA_RESTART;
    sigemptyset (&action.sa_mask);

    for (const auto signalNumber : { SIGTERM, SIGHUP })
        ::sigaction (signalNumber, &action, nullptr);
}

void QuitSignals::deliverTo (std::function<void()> quitRequested)
{
    if (signalPipe[0] < 0)
        return;

    juce::LinuxEventLoop::registerFdCallback (signalPipe[0], [quit = std::move (quitRequested)] (int fd)
    {
        drainPipe (fd);
        quit();
    });
    delivering = 1;
}

void QuitSignals::stopDelivering()
{
    if (signalPipe[0] >= 0)
        juce::LinuxEventLoop::unregisterFdCallback (signalPipe[0]);
}
