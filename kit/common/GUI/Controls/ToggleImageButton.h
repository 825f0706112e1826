#pragma once

#include "Resources/ImageId.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Tarvel
{

class ControlColourSet;

/** A button showing one catalogue picture as a mask, inked in the colour its state picks
    from the default look's standard colour set. It draws no background of its own. On a
    display with more pixels than the picture, a title-bar picture is filled from its outline. */
class ToggleImageButton : public juce::Button
{
public:
    /** imageId is an ImageId value. */
    ToggleImageButton (int imageId, bool clickingTogglesState);
    ~ToggleImageButton() override;

    /** In blink mode the on/off state follows the shared blink timer's phase; the button is
        registered with the timer for as long as it blinks. */
    void setBlinking (bool shouldBlink);

    /** In press mode the on colours show while the button is held down. */
    void setHighlightWhileDown (bool shouldHighlight);

    void resized() override;

protected:
    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

private:
    void applyStateColour (juce::Graphics&, bool isMouseOver, bool isButtonDown) const;

    const ImageId m_imageId;
    const bool m_hasOutline;
    bool m_blinking = false;
    bool m_highlightWhileDown = false;
    juce::Image m_image;
    const ControlColourSet* m_colourSet = nullptr;
    int m_imageX = 0;
    int m_imageY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleImageButton)
};

} // namespace Tarvel
