/*
 * Draws a catalogue picture as a mask filled with the colour of the button's state. The
 * constructor fetches the picture and the colours, resized centres the picture, and paintButton
 * sets the colour before it chooses between mask, outline and plain fill. While blinking, the
 * button is registered with the shared timer, whose ticks repaint it and whose phase stands in for
 * the toggle state.
 */
#include "ToggleImageButton.h"

#include "BlinkTimer.h"
#include "LookAndFeel/LookAndFeels.h"
#include "Resources/ImageResource.h"
#include "TitleBarGlyphs.h"

namespace Tarvel
{

ToggleImageButton::ToggleImageButton (int imageId, bool clickingTogglesState)
    : juce::Button (juce::String()),
      m_imageId (static_cast<ImageId> (imageId)),
      m_hasOutline (! TitleBarGlyphs::layersFor (m_imageId).isEmpty())
{
    // The colour set belongs to the registry's default look, which outlives every button.
    m_colourSet = LookAndFeels::getInstance()->m_defaultLookAndFeel->getColourSet (DefaultLookAndFeel::standardInk);
    m_image = ImageResource::getInstance()->getImage (m_imageId);
    setClickingTogglesState (clickingTogglesState);
}

ToggleImageButton::~ToggleImageButton()
{
    setBlinking (false);
}

void ToggleImageButton::setBlinking (bool shouldBlink)
{
    if (shouldBlink == m_blinking)
        return;

    m_blinking = shouldBlink;

    if (m_blinking)
        BlinkTimer::getInstance()->addComponent (this);
    else if (auto* timer = BlinkTimer::getInstanceWithoutCreating())
        timer->removeComponent (this);

    repaint();
}

void ToggleImageButton::setHighlightWhileDown (bool shouldHighlight)
{
    m_highlightWhileDown = shouldHighlight;
    repaint();
}

void ToggleImageButton::resized()
{
    if (m_image.isValid())
    {
        // Integer division truncates toward zero, also for a picture larger than the button.
        m_imageX = (getWidth() - m_image.getWidth()) / 2;
        // A 12-pixel picture in a button 25 high starts at 13 / 2 = 6; in one 9 high, at -3 / 2 =
        // -1.
        m_imageY = (getHeight() - m_image.getHeight()) / 2;
    }
}

void ToggleImageButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    // The colour has to be set first, because each branch below inks with the context's current
    // colour.
    applyStateColour (g, isMouseOver, isButtonDown);

    if (! m_image.isValid())
        g.fillAll();
    else if (m_hasOutline && g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
        // A mask scaled up would blur; its outline is filled at the display's own resolution.
        TitleBarGlyphs::fill (g, m_imageId, { m_imageX, m_imageY });
    else
        g.drawImageAt (m_image, m_imageX, m_imageY, true);
}

void ToggleImageButton::applyStateColour (juce::Graphics& g, bool isMouseOver, bool isButtonDown) const
{
    // Blinking takes precedence over press mode. In press mode the held state is passed as the on
    // state, so the pressed and hover flags are held back while the button is down.
    if (m_blinking)
        m_colourSet->apply (BlinkTimer::getInstance()->getBlinkPhase(), isButtonDown, isMouseOver, isEnabled(), g, 1.0f);
    else if (m_highlightWhileDown)
        m_colourSet->apply (isButtonDown, false, isMouseOver && ! isButtonDown, isEnabled(), g, 1.0f);
    else
        m_colourSet->apply (getToggleState(), isButtonDown, isMouseOver, isEnabled(), g, 1.0f);
}

} // namespace Tarvel
