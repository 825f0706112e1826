/*
 * Records each glyph from the renderer's current state, then lets the base class draw it as usual.
 */
#include "RecordingContext.h"

RecordingContext::RecordingContext (const juce::Image& target)
    : juce::LowLevelGraphicsSoftwareRenderer (target)
{
}

void RecordingContext::drawGlyph (int glyphNumber, const juce::AffineTransform& transform)
{
    // Of the transform only the translation is kept, not a scale or rotation.
    m_glyphs.push_back ({ transform.getTranslationX(), transform.getTranslationY(),
                          stack->font, stack->fillType.colour });
    juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
}

juce::Colour RecordingContext::getCurrentColour() const
{
    return stack->fillType.colour;
}
