/*
 * Finds the tables of one face in a font file and answers questions about its metrics and names.
 * read() is the way in: it locates the face's table directory, keeps the tables that fit in the
 * file, and returns a face only when readMetrics() succeeds. Later calls look tables up in that
 * list and read their bytes through the pointer stored at construction, so the FontFileReader must
 * outlive the face and stay where it is.
 */
#include "SfntFace.h"

#include "ByteView.h"

namespace Tarvel
{
namespace
{
// Packs four characters with the first in the highest byte, so "ttcf" gives 0x74746366. The casts
// through uint8_t keep a negative char from spreading its sign over the other bytes.
constexpr uint32_t tagOf (const char* tag)
{
    return ((uint32_t) (uint8_t) tag[0] << 24) | ((uint32_t) (uint8_t) tag[1] << 16)
         | ((uint32_t) (uint8_t) tag[2] << 8) | (uint32_t) (uint8_t) tag[3];
}

constexpr uint32_t collectionTag = tagOf ("ttcf");
constexpr size_t tableRecordSize = 16;
constexpr uint16_t maximumTables = 256;

/** Where face faceIndex's table directory starts: 0 in a single font, from the header of a collection. */
std::optional<uint64_t> directoryOffset (const FontFileReader& file, int faceIndex)
{
    const auto header = file.read (0, 12);
    const ByteView view (header);

    if (view.size() < 12)
        return std::nullopt;

    if (view.u32 (0) != collectionTag)
        return faceIndex == 0 ? std::optional<uint64_t> (0) : std::nullopt;

    if (faceIndex < 0 || (uint32_t) faceIndex >= view.u32 (8))
        return std::nullopt;

    // The face offsets follow the 12-byte header, four bytes each: the entry of face 2 is at byte
    // 20.
    const auto entry = file.read (12 + 4 * (uint64_t) faceIndex, 4);
    return entry.size() == 4 ? std::optional<uint64_t> (ByteView (entry).u32 (0)) : std::nullopt;
}

// Stops at a zero character, ignores an odd last byte of 16-bit text, and puts '?' for control
// characters and for codes above 127.
juce::String asciiOf (ByteView view, bool sixteenBit)
{
    juce::String text;
    const size_t width = sixteenBit ? 2 : 1;

    for (size_t at = 0; at + width <= view.size(); at += width)
    {
        const auto code = view.unsignedAt (at, width);

        if (code == 0)
            break;

        text << (code < 32 || code > 127 ? '?' : (char) code);
    }

    return text;
}

/** The name nameId of a name table, chosen among platforms and languages as FreeType chooses. */
juce::String nameIn (const ByteView& view, uint16_t nameId)
{
    const auto count = view.u16 (2);
    const auto storage = view.u16 (4);

    constexpr int none = -1;
    int windows = none, appleEnglish = none, appleRoman = none, unicode = none;
    bool windowsIsEnglish = false;

    for (int i = 0; i < count; ++i)
    {
        const size_t at = 6 + 12 * (size_t) i;
        const auto platform = view.u16 (at), encoding = view.u16 (at + 2), language = view.u16 (at + 4);

        if (view.u16 (at + 6) != nameId || view.u16 (at + 8) == 0)
            continue;

        // Within each of these kinds a later record replaces an earlier one, so the last one wins.
        if (platform == 0 || platform == 2)
            unicode = i;
        else if (platform == 1 && language == 0)
            appleEnglish = i;
        else if (platform == 1 && encoding == 0)
            appleRoman = i;
        else if (platform == 3 && (windows == none || (language & 0x3FF) == 9) && (encoding <= 1 || encoding == 10))
        {
            // The first accepted Windows record stands until an English one comes. The low ten
            // bits of the language are the primary language, so 0x409 and 0x809 both give 9.
            windows = i;
            windowsIsEnglish = (language & 0x3FF) == 9;
        }
    }

    const auto apple = appleEnglish != none ? appleEnglish : appleRoman;
    // A Windows name that is not English gives way to an Apple one; the Unicode kind is used only
    // when both are absent.
    const bool useWindows = windows != none && ! (apple != none && ! windowsIsEnglish);
    const auto chosen = useWindows ? windows : apple != none ? apple : unicode;

    if (chosen == none)
        return {};

    const size_t at = 6 + 12 * (size_t) chosen;
    // Apple names have one byte per character, the others two.
    return asciiOf (view.part ((size_t) storage + view.u16 (at + 10), view.u16 (at + 8)), chosen != apple);
}

/** The first of the names preferred that the table holds, after skipping the first few kinds. */
juce::String preferredName (const ByteView& view, std::initializer_list<uint16_t> preference, int skipped)
{
    // With the list 21, 16, 1 and one kind skipped, the search starts at 16. An empty name counts
    // as missing, and skipped must not exceed the length of the list.
    for (auto id = preference.begin() + skipped; id != preference.end(); ++id)
        if (const auto found = nameIn (view, *id); found.isNotEmpty())
            return found;

    return {};
}
} // namespace

std::optional<SfntFace> SfntFace::read (const FontFileReader& file, int faceIndex)
{
    const auto start = directoryOffset (file, faceIndex);

    if (! start.has_value())
        return std::nullopt;

    const auto header = file.read (*start, 12);
    const ByteView headerView (header);
    const auto count = headerView.u16 (4);

    if (headerView.size() < 12 || count == 0 || count > maximumTables)
        return std::nullopt;

    const auto records = file.read (*start + 12, count * tableRecordSize);
    const ByteView view (records);

    if (view.size() != count * tableRecordSize)
        return std::nullopt;

    std::vector<std::pair<uint32_t, Table>> tables;

    for (size_t i = 0; i < count; ++i)
    {
        const auto at = i * tableRecordSize;
        const Table table { view.u32 (at + 8), view.u32 (at + 12) };

        // A table that reaches past the end of the file is left out and then counts as missing.
        // The offset is 64 bits wide, so the sum cannot wrap.
        if (table.offset + table.length <= file.size())
            tables.emplace_back (view.u32 (at), table);
    }

    SfntFace face (file, headerView.u32 (0), std::move (tables));
    return face.readMetrics() ? std::optional<SfntFace> (std::move (face)) : std::nullopt;
}

SfntFace::SfntFace (const FontFileReader& file, uint32_t version, std::vector<std::pair<uint32_t, Table>> tables)
    : m_file (&file), m_version (version), m_tables (std::move (tables))
{
}

// Should a tag occur twice in the directory, the first entry wins.
std::optional<SfntFace::Table> SfntFace::find (const char* tag) const
{
    for (const auto& [found, table] : m_tables)
        if (found == tagOf (tag))
            return table;

    return std::nullopt;
}

// Fails when the face has no usable horizontal header, which makes read() return nothing.
// advance() relies on the count being above zero here, since it subtracts one from it.
bool SfntFace::readMetrics()
{
    const auto horizontalHeader = find ("hhea");

    if (! horizontalHeader.has_value() || horizontalHeader->length < 36)
        return false;

    const auto hhea = m_file->read (horizontalHeader->offset, 36);
    const ByteView view (hhea);
    m_ascender = view.s16 (4);
    m_descender = view.s16 (6);
    m_horizontalMetrics = view.u16 (34);

    m_horizontalMetricsTable = find ("hmtx");

    // Bit 8 of this field marks the face as differing from its family only in weight, width and
    // slope. Without the table the flag stays false.
    if (const auto os2 = find ("OS/2"); os2.has_value() && os2->length >= 64)
        m_weightWidthSlopeOnly = (m_file->readUnsigned (os2->offset + 62, 2) & 0x100) != 0;

    // A face whose height FreeType would take from elsewhere is left to FreeType.
    return m_ascender - m_descender > 0 && m_horizontalMetrics > 0;
}

int SfntFace::advance (uint32_t glyph) const
{
    const auto& metrics = m_horizontalMetricsTable;
    // Glyphs past the last full entry share its advance: with 3 entries, glyph 10 uses entry 2, at
    // byte 8 of the table.
    const auto entry = std::min<uint32_t> (glyph, m_horizontalMetrics - 1u);

    if (! metrics.has_value() || (uint64_t) entry * 4 + 2 > metrics->length)
        return 0;

    return (int) m_file->readUnsigned (metrics->offset + (uint64_t) entry * 4, 2);
}

SfntFace::Names SfntFace::names() const
{
    const auto table = find ("name");

    if (! table.has_value())
        return {};

    const auto bytes = m_file->read (table->offset, std::min<uint32_t> (table->length, 1u << 16));
    const ByteView view (bytes);
    // Weight-width-slope-only faces skip the first kind, as FreeType does.
    const auto skipped = m_weightWidthSlopeOnly ? 1 : 0;
    return { preferredName (view, { 21, 16, 1 }, skipped), preferredName (view, { 22, 17, 2 }, skipped) };
}

} // namespace Tarvel
