#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Tarvel
{

/** A text button that chooses its own font; the kit's look asks it whenever it draws the
    button's text. */
class ButtonFontSource
{
public:
    virtual ~ButtonFontSource() = default;

    virtual juce::Font getFont() const = 0;
};

} // namespace Tarvel
