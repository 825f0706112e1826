#pragma once

#include "FontFileReader.h"
#include "SfntFace.h"

#include <optional>

namespace Tarvel
{

/** The Unicode character-to-glyph table of a face, the subtable FreeType would choose
    (a full-repertoire one first, the last listed wins), with a small index kept in memory and
    the rest read from the file as characters are looked up. */
class CharacterMap
{
public:
    /** Nothing when the face has no Unicode subtable of a kind read here (segmented 4 or 12). */
    static std::optional<CharacterMap> read (const FontFileReader& file, const SfntFace& face);

    /** The glyph for character, 0 (the missing glyph) when it has none. */
    uint32_t glyphFor (uint32_t character) const;

private:
    CharacterMap (const FontFileReader&, uint64_t offset, uint32_t length, uint16_t format);

    bool readSearchTables();
    uint32_t segmentedGlyph (uint32_t character) const;
    uint32_t groupedGlyph (uint32_t character) const;
    uint32_t readUnsigned (uint64_t at, size_t width) const;

    const FontFileReader* m_file;
    uint64_t m_offset;
    uint32_t m_length;
    uint16_t m_format;

    // Kept so that a character costs one read: the segment arrays of a segmented table
    // (a few KB), or the first character of each block of a grouped table's groups.
    std::vector<uint8_t> m_segments;
    std::vector<uint32_t> m_blockStarts;
    uint64_t m_groups = 0;
};

} // namespace Tarvel
