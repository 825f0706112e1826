/*
 * Draws the tick box as a ring with a round dot inside, both sized from the width alone so that
 * they stay circular whatever the height.
 */
#include "RadioButtonLookAndFeel.h"

namespace Tarvel
{

namespace
{
const juce::Colour ringColour { juce::Colours::white };
const juce::Colour disabledRingColour { juce::Colours::lightgrey };

constexpr float ringThickness = 2.0f;
}

RadioButtonLookAndFeel::RadioButtonLookAndFeel() = default;

RadioButtonLookAndFeel::~RadioButtonLookAndFeel() = default;

void RadioButtonLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component,
                                          float x, float y, float w, float,
                                          bool ticked, bool isEnabled, bool, bool)
{
    // Both sizes follow the width; the state comes from the component, not the flags.
    const auto diameter = w * 0.6f;
    const auto inset = w * 0.2f;

    g.setColour (isEnabled ? ringColour : disabledRingColour);
    g.drawEllipse (x + inset, y + inset, diameter, diameter, ringThickness);

    getColourSet (standardInk)->apply (ticked, &component, g, 1.0f);
    // The dot starts 3 pixels inside the ring's outline: a width of 20 gives a ring 12 across and
    // a dot 6 across.
    g.fillEllipse (x + inset + 3.0f, y + inset + 3.0f, diameter - 6.0f, diameter - 6.0f);
}

} // namespace Tarvel
