#pragma once

#include "FontFileReader.h"
#include "SfntFace.h"

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <optional>

namespace Tarvel
{

/** The glyph outlines of an OpenType face's 'CFF ' table, read from the file glyph by glyph.

    FreeType reads every subroutine of such a face when it opens it, several megabytes for a
    CJK collection; here only the charstrings and subroutines of the glyphs drawn are read. */
class CffOutlines
{
public:
    /** Nothing when the table is damaged or uses what only FreeType reads here (a font matrix,
        CID fonts whose glyph numbers are not their CIDs). */
    static std::optional<CffOutlines> read (const FontFileReader& file, const SfntFace::Table& table);

    uint32_t glyphCount() const noexcept { return m_charstrings.count; }

    /** Glyph's outline scaled as Type2Charstring::outline does; nothing when it cannot be read here. */
    std::optional<juce::Path> outline (uint32_t glyph, float scale) const;

private:
    /** A CFF INDEX: count elements whose offsets (from 1) follow the header. */
    struct Index
    {
        uint32_t count = 0;
        uint8_t offsetSize = 0;
        uint64_t offsets = 0, data = 0, end = 0;
    };

    struct Range
    {
        uint32_t firstGlyph;
        uint8_t fontDict;
    };

    CffOutlines (const FontFileReader&, const SfntFace::Table&);

    std::vector<uint8_t> bytes (uint64_t at, size_t count) const;
    uint32_t unsignedAt (uint64_t at, size_t width) const;
    std::optional<Index> indexAt (uint64_t at) const;
    std::optional<std::vector<uint8_t>> element (const Index&, uint32_t number) const;
    std::optional<Index> localSubroutines (const std::vector<uint8_t>& dictionary) const;
    bool readFontDicts (uint64_t fontDictIndex, uint64_t selection);
    bool readSelection (uint64_t at);
    bool glyphsAreTheirCids (uint64_t charset) const;
    size_t fontDictOf (uint32_t glyph) const;
    std::optional<std::vector<uint8_t>> subroutine (size_t set, const Index&, int number) const;

    const FontFileReader* m_file;
    SfntFace::Table m_table;
    Index m_globalSubroutines, m_charstrings;
    std::vector<Index> m_localSubroutines;  // one per font dictionary
    std::vector<Range> m_selection;         // which dictionary each glyph uses, by first glyph
    mutable std::map<uint64_t, std::vector<uint8_t>> m_subroutineCache;  // shared by many glyphs
    mutable size_t m_cachedBytes = 0;
};

} // namespace Tarvel
