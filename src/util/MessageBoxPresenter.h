#pragma once

#include <juce_core/juce_core.h>

namespace TonmereSetup
{

/** Shows a modal warning box with one button and returns when it has been dismissed. */
class MessageBoxPresenter
{
public:
    MessageBoxPresenter() = default;
    virtual ~MessageBoxPresenter() = default;

    virtual void show (const juce::String& title, const juce::String& message, const juce::String& buttonText) = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageBoxPresenter)
};

} // namespace TonmereSetup
