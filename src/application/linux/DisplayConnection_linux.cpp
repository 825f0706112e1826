// JUCE's own dynamically loaded Xlib: the same library and display rules the framework uses.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "DisplayConnection.h"

#include <juce_gui_basics/juce_gui_basics.h>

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

int endProcess (::Display*)
{
    std::_Exit (0);
}
} // namespace

juce::String DisplayConnection::findProblem()
{
    const auto name = frameworkDisplayName();
    auto* xlib = juce::X11Symbols::getInstance();
    xlib->loadAllSymbols();

    // Opening a display at an address that does not answer waits for the network: the try runs
    // on a thread of its own, left behind if it outlasts the timeout (the process then ends).
    auto opened = std::make_shared<std::promise<bool>>();
    auto answer = opened->get_future();

    std::thread ([xlib, opened, address = name.toStdString()]
    {
        auto* display = xlib->xOpenDisplay (address.c_str());

        if (display != nullptr)
            xlib->xCloseDisplay (display);

        opened->set_value (display != nullptr);
    }).detach();

    const auto intro = juce::String ("a graphical session is needed, ")
                     + (isDisplaySet() ? "" : "DISPLAY is not set and ")
                     + "the display \"" + name + "\"";

    if (answer.wait_for (std::chrono::milliseconds (answerTimeoutMs)) != std::future_status::ready)
        return intro + " did not answer within " + juce::String (answerTimeoutMs / 1000) + " seconds";

    return answer.get() ? juce::String() : intro + " could not be opened";
}

void DisplayConnection::endQuietlyWhenLost()
{
    juce::X11Symbols::getInstance()->xSetIOErrorHandler (endProcess);
}
