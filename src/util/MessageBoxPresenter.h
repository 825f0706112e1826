#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace TonmereSetup
{

/** Shows a warning box with one button. The box holds the launcher's input while it is up,
    but show() returns at once and the message loop goes on: the launcher still answers the
    desktop and a second launch, and no nested loop holds their input back. */
class MessageBoxPresenter
{
public:
    MessageBoxPresenter() = default;
    virtual ~MessageBoxPresenter() = default;

    /** whenDismissed, if set, runs on the message thread once the user has closed the box;
        never if the box goes with its presenter first (the launcher ending). */
    virtual void show (const juce::String& title, const juce::String& message, const juce::String& buttonText,
                       std::function<void()> whenDismissed) = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageBoxPresenter)
};

} // namespace TonmereSetup
