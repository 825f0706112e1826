#pragma once

#include "DefaultLookAndFeel.h"

namespace Tarvel
{

/** The house style with round tick boxes, for radio-style toggle buttons. */
class RadioButtonLookAndFeel : public DefaultLookAndFeel
{
public:
    RadioButtonLookAndFeel();
    ~RadioButtonLookAndFeel() override;

    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool isMouseOver, bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RadioButtonLookAndFeel)
};

} // namespace Tarvel
