#pragma once

#include "FontFileReader.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace Tarvel
{

/** The OpenType wrapper of one face of a font file or collection: where its tables lie, its
    vertical metrics, advance widths and names, read the way FreeType reads them. */
class SfntFace
{
public:
    struct Table
    {
        uint64_t offset = 0;
        uint32_t length = 0;
    };

    /** Face faceIndex; nothing when the file is not an OpenType font or lacks that face. */
    static std::optional<SfntFace> read (const FontFileReader& file, int faceIndex);

    /** True for the 'OTTO' kind, whose outlines are PostScript charstrings. */
    bool hasPostScriptOutlines() const noexcept { return m_version == 0x4F54544F; }

    std::optional<Table> find (const char* tag) const;

    int ascender() const noexcept { return m_ascender; }
    int descender() const noexcept { return m_descender; }

    /** The advance width of glyph in font units; 0 when the table lacks it. */
    int advance (uint32_t glyph) const;

    struct Names
    {
        juce::String family, style;
    };

    /** FreeType's family and style names: weight-width-slope names, then typographic ones,
        then the legacy pair; English where there is a choice, as ASCII. */
    Names names() const;

private:
    SfntFace (const FontFileReader&, uint32_t version, std::vector<std::pair<uint32_t, Table>>);

    bool readMetrics();

    const FontFileReader* m_file;
    uint32_t m_version;
    std::vector<std::pair<uint32_t, Table>> m_tables;
    std::optional<Table> m_horizontalMetricsTable;
    int m_ascender = 0, m_descender = 0;
    uint16_t m_horizontalMetrics = 0;
    bool m_weightWidthSlopeOnly = false;
};

} // namespace Tarvel
