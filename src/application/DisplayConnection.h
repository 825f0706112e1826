#pragma once

#include <juce_core/juce_core.h>

/** The launcher's tie to the desktop's display server. Without one the framework cannot make
    a window (and fails by a crash), so it is checked before the framework starts. */
class DisplayConnection
{
public:
    /** A display that takes longer than this to answer is taken as not there. */
    static constexpr int answerTimeoutMs = 5000;

    /** Empty when the display the framework will use can be opened; otherwise one line for the
        user saying that an X11 display is needed and which display was tried. */
    static juce::String findProblem();

    /** From now on a lost connection (the session ended, the window's client was killed) ends
        the process at once with exit code 0: nothing is left to show, and the launcher keeps
        nothing that would need saving. */
    static void endQuietlyWhenLost();

private:
    DisplayConnection() = delete;
};
