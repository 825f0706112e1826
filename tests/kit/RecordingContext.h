#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** A software renderer that also notes every glyph it draws, with the font and colour in
    force, so tests can check text placement and colour without comparing glyph pixels. */
class RecordingContext : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct Glyph
    {
        float x;
        float y;
        juce::Font font;
        juce::Colour colour;
    };

    explicit RecordingContext (const juce::Image& target);

    void drawGlyph (int glyphNumber, const juce::AffineTransform&) override;

    /** The colour the next fill would use. */
    juce::Colour getCurrentColour() const;

    const std::vector<Glyph>& getGlyphs() const noexcept { return m_glyphs; }

private:
    std::vector<Glyph> m_glyphs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingContext)
};
