/*
 * Sizes a window around the focused control and paints its border while outlines are visible.
 */
#include "FocusRing.h"

#include "FocusVisibility.h"

namespace Tarvel
{

FocusRing::FocusRing (juce::Colour colour)
    : m_colour (colour)
{
}

juce::Rectangle<int> FocusRing::getOutlineBounds (juce::Component& focusedComponent)
{
    // Adds 1 + 2 pixels per side: 100x20 becomes 106x26.
    return focusedComponent.getScreenBounds().expanded (gap + thickness);
}

void FocusRing::drawOutline (juce::Graphics& g, int width, int height)
{
    if (! FocusVisibility::getInstance()->areOutlinesVisible())
        return;

    g.setColour (m_colour);
    // The border grows inwards, leaving the gap unpainted.
    g.drawRect (0, 0, width, height, thickness);
}

} // namespace Tarvel
