#pragma once

#include "MessageBoxPresenter.h"

namespace TonmereSetup
{

/** Shows each box as a modal alert window with the warning icon, tied to no component; once
    it closes, the control that had the keyboard focus has it again. */
class AlertWindowPresenter : public MessageBoxPresenter
{
public:
    AlertWindowPresenter() = default;

    void show (const juce::String& title, const juce::String& message, const juce::String& buttonText) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlertWindowPresenter)
};

} // namespace TonmereSetup
