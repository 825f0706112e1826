#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** An OpenType font with PostScript outlines, copied from an installed one and reshaped for a
    test: its outline table turned CID-keyed, or one glyph's charstring replaced. */
class OpenTypeFixture
{
public:
    explicit OpenTypeFixture (const juce::File& source);

    /** Rewrites the outline table as a CID-keyed font: glyph numbers are CIDs, and glyphs use
        two font dictionaries in alternating runs, listed per glyph (format 0) or by ranges
        (format 3). The first has the original subroutines; the second's only return. */
    void makeCidKeyed (int selectionFormat);

    /** Replaces the character map with one full-repertoire table of groups (format 12), one
        group for each character given, mapped to its glyph. */
    void replaceCharacterMap (const std::vector<std::pair<uint32_t, uint32_t>>& characterGlyphs);

    /** Replaces glyph's charstring with code padded by hint operators to the same length. */
    void replaceCharstring (uint32_t glyph, const std::vector<uint8_t>& code);

    void write (const juce::File& file) const;

private:
    size_t tableRecord (uint32_t tag) const;
    size_t cffOffset() const;
    std::vector<uint8_t> cffTable() const;
    void replaceTable (uint32_t tag, const std::vector<uint8_t>& table);

    std::vector<uint8_t> m_font;
};
