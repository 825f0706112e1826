#include "QuitSignals.h"

// Windows asks a program to end through its window's messages (the session's end, a close
// request), which the framework turns into the ordinary quit path itself.

void QuitSignals::catchSignals()
{
}

void QuitSignals::deliverTo (std::function<void()>)
{
}

void QuitSignals::stopDelivering()
{
}
