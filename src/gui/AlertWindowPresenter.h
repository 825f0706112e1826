#pragma once

#include "MessageBoxPresenter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace TonmereSetup
{

/** Shows each box as an alert window with the warning icon, tied to no component and never
    wider than the launcher's window. The box is modal to input, but no loop waits for it; once
    it closes, the control that had the keyboard focus has it again. */
class AlertWindowPresenter : public MessageBoxPresenter
{
public:
    AlertWindowPresenter() = default;

    void show (const juce::String& title, const juce::String& message, const juce::String& buttonText,
               std::function<void()> whenDismissed) override;

    /** The box as the default look will make it, its message broken into lines that keep it
        within the launcher window's width and within the width the framework allows a box on the display.
        The framework lays the lines out as they are. */
    static juce::MessageBoxOptions optionsFor (const juce::String& title, const juce::String& message,
                                               const juce::String& buttonText);

private:
    void remove (juce::Component* box);

    /** The boxes that are up: one still up when the launcher's window goes goes with it. */
    std::vector<std::unique_ptr<juce::AlertWindow>> m_boxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlertWindowPresenter)
};

} // namespace TonmereSetup
