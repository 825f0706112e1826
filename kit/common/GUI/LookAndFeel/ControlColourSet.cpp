/*
 * Picks one of six colours from a control's state and sets it on the graphics context. The
 * overload taking a component reads the state from it and passes it on to the other one. That one
 * looks up the colour and gives it the requested alpha, reduced for a disabled control.
 */
#include "ControlColourSet.h"

namespace Tarvel
{

namespace
{
// Gives an alpha byte of 0xA8 for a disabled control.
constexpr float disabledAlpha = 0.66f;

constexpr size_t normalIndex = 0;
constexpr size_t mouseOverIndex = 1;
constexpr size_t mouseDownIndex = 2;
// Must equal the number of mouse states, as the on colours follow the off ones in the array.
constexpr size_t onHalfOffset = 3;
}

ControlColourSet::ControlColourSet (juce::uint32 offNormal, juce::uint32 offOver, juce::uint32 offDown,
                                    juce::uint32 onNormal, juce::uint32 onOver, juce::uint32 onDown)
    : m_colours { juce::Colour (offNormal), juce::Colour (offOver), juce::Colour (offDown),
                  juce::Colour (onNormal), juce::Colour (onOver), juce::Colour (onDown) }
{
}

ControlColourSet::~ControlColourSet() = default;

void ControlColourSet::apply (bool isOn, const juce::Component* component, juce::Graphics& g, float alpha) const
{
    // The mouse over a child component does not count as over the control.
    const auto isButtonDown = component->isMouseButtonDown();
    const auto isMouseOver = component->isMouseOver (false);
    const auto isEnabled = component->isEnabled();

    apply (isOn, isButtonDown, isMouseOver, isEnabled, g, alpha);
}

void ControlColourSet::apply (bool isOn, bool isButtonDown, bool isMouseOver, bool isEnabled,
                              juce::Graphics& g, float alpha) const
{
    const auto& colour = m_colours[colourIndexFor (isOn, isButtonDown, isMouseOver, isEnabled)];
    g.setColour (colour.withAlpha (alpha * (isEnabled ? 1.0f : disabledAlpha)));
}

size_t ControlColourSet::colourIndexFor (bool isOn, bool isButtonDown, bool isMouseOver, bool isEnabled)
{
    // A press wins over hovering, and a disabled control ignores both. An enabled control that is
    // on with the mouse over it gets 1 + 3 = 4.
    auto index = normalIndex;

    if (isEnabled && isButtonDown)
        index = mouseDownIndex;
    else if (isEnabled && isMouseOver)
        index = mouseOverIndex;

    return isOn ? index + onHalfOffset : index;
}

} // namespace Tarvel
