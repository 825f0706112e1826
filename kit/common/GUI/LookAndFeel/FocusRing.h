#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Tarvel
{

/** The kit's focus outline: a ring around the control's flat rectangle, one pixel clear of it
    so that it never touches the control's text, drawn only while focus outlines are visible. */
class FocusRing : public juce::FocusOutline::OutlineWindowProperties
{
public:
    static constexpr int gap = 1;
    static constexpr int thickness = 2;

    explicit FocusRing (juce::Colour colour);

    juce::Rectangle<int> getOutlineBounds (juce::Component& focusedComponent) override;
    void drawOutline (juce::Graphics&, int width, int height) override;

private:
    juce::Colour m_colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusRing)
};

} // namespace Tarvel
