#pragma once

#include <functional>

/** Turns the desktop's requests to end the launcher (SIGTERM at log-out, SIGHUP when its
    terminal or session goes) into the ordinary quit path on the message thread. The handler
    only writes a byte to a pipe; the message loop reads it. */
class QuitSignals
{
public:
    /** Catches the signals from now on, before the framework starts. Until deliverTo is
        called, a signal ends the process at once with exit code 0: start-up (the framework,
        the tables, the fonts) has nothing to finish. Only the launcher that will open the
        window calls it. */
    static void catchSignals();

    /** On the message thread: calls quitRequested there for every signal caught from now on. */
    static void deliverTo (std::function<void()> quitRequested);
    static void stopDelivering();

private:
    QuitSignals() = delete;
};
