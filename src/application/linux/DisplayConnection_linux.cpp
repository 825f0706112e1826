// JUCE's own dynamically loaded Xlib, through the kit's door to the window system: the same
// library and display rules the framework uses.
#include "DisplayConnection.h"

#include "Platform/WindowSystem.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

namespace
{
bool isDisplaySet()
{
    const auto* variable = std::getenv ("DISPLAY");
    return variable != nullptr && *variable != 0;
}

/** The display the framework opens: DISPLAY, or ":0.0" when that is unset or empty. */
juce::String frameworkDisplayName()
{
    return isDisplaySet() ? juce::String (std::getenv ("DISPLAY")) : juce::String (":0.0");
}

/** A server busy with other clients can refuse a connection now and then (the connection's
    queue is full): a refusal is tried again, as the framework itself does, before it counts. */
bool canOpen (const char* address)
{
    constexpr int attempts = 3;

    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (Tarvel::WindowSystem::canOpenDisplay (address))
            return true;

        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    return false;
}

void endProcess()
{
    std::_Exit (0);
}
} // namespace

juce::String DisplayConnection::findProblem()
{
    const auto name = frameworkDisplayName();
    Tarvel::WindowSystem::loadDisplayLibrary();

    // Opening a display at an address that does not answer waits for the network: the try runs
    // on a thread of its own, left behind if it outlasts the timeout (the process then ends).
    auto opened = std::make_shared<std::promise<bool>>();
    auto answer = opened->get_future();

    std::thread ([opened, address = name.toStdString()]
    {
        opened->set_value (canOpen (address.c_str()));
    }).detach();

    // A Wayland desktop is a graphical session too; what it may lack is its X11 server.
    const auto intro = juce::String ("the launcher needs an X11 display (Xwayland on a Wayland desktop), ")
                     + (isDisplaySet() ? "" : "DISPLAY is not set and ")
                     + "the display \"" + name + "\"";

    if (answer.wait_for (std::chrono::milliseconds (answerTimeoutMs)) != std::future_status::ready)
        return intro + " did not answer within " + juce::String (answerTimeoutMs / 1000) + " seconds";

    return answer.get() ? juce::String() : intro + " could not be opened";
}

void DisplayConnection::endQuietlyWhenLost()
{
    Tarvel::WindowSystem::whenDisplayLost (endProcess);
}
