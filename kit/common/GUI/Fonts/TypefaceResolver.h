#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Tarvel
{

/** Finds an installed face for a requested family through the platform's font matching.

    JUCE matches family names exactly against the fonts it scanned itself, so a family that is
    not installed (for example "Helvetica") falls back to one face that may lack the glyphs of
    the text's language. The resolver asks the system for the best installed face for the
    family and language instead, and loads it. */
class TypefaceResolver
{
public:
    /** The face for font, whose family may be the framework's default sans placeholder
        (then defaultSansName is meant); null when the platform cannot help. */
    static juce::Typeface::Ptr resolve (const juce::Font& font,
                                        const juce::String& defaultSansName,
                                        const juce::String& language);

    /** The font file the platform matches best for family, style and language, among files
        whose first face is the match (JUCE loads only the first face of font data); a face
        covering the language wins over a closer family. Empty when nothing is installed. */
    static juce::File findFontFile (const juce::String& family, bool bold, bool italic,
                                    const juce::String& language);

private:
    TypefaceResolver() = delete;
};

} // namespace Tarvel
