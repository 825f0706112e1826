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
    /** One face of an installed font file (collections hold several, counted from 0). */
    struct Face
    {
        juce::File file;
        int index = 0;

        bool exists() const { return file != juce::File(); }
    };

    /** The face for font, whose family may be the framework's default sans placeholder
        (then defaultSansName is meant). Never null: with no font installed at all, an empty
        face that draws nothing. */
    static juce::Typeface::Ptr resolve (const juce::Font& font,
                                        const juce::String& defaultSansName,
                                        const juce::String& language);

    /** Starts loading the platform's font configuration, which the first match needs, so that
        it overlaps the framework's own start-up. */
    static void loadConfigurationAhead();

    /** Starts matching the faces that painting asks for first (the default sans, plain and
        bold, for the language) while the window is still being built; resolve() waits for it. */
    static void prepare (const juce::String& defaultSansName, const juce::String& language);

    /** The face the platform matches best for family, style and language; a face covering
        the language wins over a closer family. Empty when nothing is installed. */
    static Face findFace (const juce::String& family, bool bold, bool italic, const juce::String& language);

private:
    TypefaceResolver() = delete;
};

} // namespace Tarvel
