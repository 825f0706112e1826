#include "FontFit.h"

namespace Tarvel
{

juce::Font FontFit::shrunkToFit (const juce::Font& font, const juce::String& text, float width)
{
    const auto fullWidth = font.getStringWidthFloat (text);

    if (fullWidth <= width || font.getHeight() <= minimumHeight)
        return font;

    // Widths grow about in proportion to the height, but hinting does not keep them exactly
    // so: the estimate is checked and stepped down until the text fits.
    auto fitted = font.withHeight (juce::jmax (minimumHeight, font.getHeight() * width / fullWidth));

    while (fitted.getHeight() > minimumHeight && fitted.getStringWidthFloat (text) > width)
        fitted = fitted.withHeight (juce::jmax (minimumHeight, fitted.getHeight() - 0.25f));

    return fitted;
}

} // namespace Tarvel
