#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

/** One press, one action: further activations of the same button that follow the one before
    within an interval (a double click, fast clicking) count as that one. */
class RepeatedPressFilter
{
public:
    RepeatedPressFilter() = default;

    /** True when the activation of button at nowMs is a new press; false when it follows the
        button's previous activation by less than intervalMs. */
    bool isNewPress (const juce::Button& button, juce::uint32 nowMs, int intervalMs);

private:
    std::map<const juce::Button*, juce::uint32> m_lastActivation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RepeatedPressFilter)
};
