#include "DisplayConnection.h"

juce::String DisplayConnection::findProblem()
{
    // A Windows session always has its desktop.
    return {};
}

void DisplayConnection::endQuietlyWhenLost()
{
    // The session's end reaches the framework as a message, which quits the launcher.
}
