#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Tarvel
{

/** The ink palette of a control: off and on colours, each for the mouse away, over and down.

    Disabled controls use the mouse-away colour of their half, faded; the colours' own alpha
    is always replaced, never multiplied. */
class ControlColourSet : public juce::ChangeBroadcaster
{
public:
    /** Six 0xAARRGGBB colours: off normal, off over, off down, on normal, on over, on down. */
    ControlColourSet (juce::uint32 offNormal, juce::uint32 offOver, juce::uint32 offDown,
                      juce::uint32 onNormal, juce::uint32 onOver, juce::uint32 onDown);
    ~ControlColourSet() override;

    /** Sets the colour for a control's state, read from the component itself. */
    void apply (bool isOn, const juce::Component* component, juce::Graphics& g, float alpha) const;

    /** Sets the colour for a state supplied by the caller. */
    void apply (bool isOn, bool isButtonDown, bool isMouseOver, bool isEnabled,
                juce::Graphics& g, float alpha) const;

private:
    static size_t colourIndexFor (bool isOn, bool isButtonDown, bool isMouseOver, bool isEnabled);

    const std::array<juce::Colour, 6> m_colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlColourSet)
};

} // namespace Tarvel
