#include "CharacterMap.h"

#include "ByteView.h"

namespace Tarvel
{
namespace
{
constexpr size_t encodingRecordSize = 8;

bool isUnicode (uint16_t platform, uint16_t encoding)
{
    return (platform == 0 && encoding != 5) || (platform == 3 && (encoding == 1 || encoding == 10));
}

bool isFullRepertoire (uint16_t platform, uint16_t encoding)
{
    return (platform == 3 && encoding == 10) || (platform == 0 && encoding == 4);
}
} // namespace

std::optional<CharacterMap> CharacterMap::read (const FontFileReader& file, const SfntFace& face)
{
    const auto table = face.find ("cmap");

    if (! table.has_value())
        return std::nullopt;

    const auto count = (uint16_t) file.readUnsigned (table->offset + 2, 2);
    const auto records = file.read (table->offset + 4, count * encodingRecordSize);
    const ByteView view (records);

    if (view.size() != count * encodingRecordSize)
        return std::nullopt;

    std::optional<size_t> chosen;

    for (const bool fullOnly : { true, false })
    {
        for (size_t i = count; i-- > 0 && ! chosen.has_value();)
        {
            const auto platform = view.u16 (i * encodingRecordSize), encoding = view.u16 (i * encodingRecordSize + 2);

            if (isUnicode (platform, encoding) && (! fullOnly || isFullRepertoire (platform, encoding)))
                chosen = i;
        }
    }

    if (! chosen.has_value())
        return std::nullopt;

    const auto subtable = view.u32 (*chosen * encodingRecordSize + 4);

    if (subtable >= table->length)
        return std::nullopt;

    const auto format = file.readUnsigned (table->offset + subtable, 2);

    if (format != 4 && format != 12)
        return std::nullopt;

    return CharacterMap (file, table->offset + subtable, table->length - subtable, format);
}

CharacterMap::CharacterMap (const FontFileReader& file, uint64_t offset, uint32_t length, uint16_t format)
    : m_file (&file), m_offset (offset), m_length (length), m_format (format)
{
}

uint32_t CharacterMap::glyphFor (uint32_t character) const
{
    return m_format == 4 ? segmentedGlyph (character) : groupedGlyph (character);
}

uint32_t CharacterMap::readUnsigned (uint64_t at, size_t width) const
{
    if (at + width > m_length)
        return 0;

    return m_file->readUnsigned (m_offset + at, width);
}

uint32_t CharacterMap::segmentedGlyph (uint32_t character) const
{
    if (character > 0xFFFF)
        return 0;

    const uint32_t segments = readUnsigned (6, 2) / 2;
    const uint64_t ends = 14, starts = ends + 2 * segments + 2;
    const uint64_t deltas = starts + 2 * segments, rangeOffsets = deltas + 2 * segments;

    // The first segment whose end is at or after the character.
    uint32_t low = 0, high = segments;

    while (low < high)
    {
        const auto middle = (low + high) / 2;

        if (readUnsigned (ends + 2 * middle, 2) < character)
            low = middle + 1;
        else
            high = middle;
    }

    if (low == segments || readUnsigned (starts + 2 * low, 2) > character)
        return 0;

    const auto start = readUnsigned (starts + 2 * low, 2);
    const auto delta = readUnsigned (deltas + 2 * low, 2);
    const auto rangeOffset = readUnsigned (rangeOffsets + 2 * low, 2);

    if (rangeOffset == 0)
        return (character + delta) & 0xFFFF;

    const auto glyph = readUnsigned (rangeOffsets + 2 * low + rangeOffset + 2 * (character - start), 2);
    return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
}

uint32_t CharacterMap::groupedGlyph (uint32_t character) const
{
    constexpr uint64_t groups = 16, groupSize = 12;
    uint32_t low = 0, high = readUnsigned (12, 4);

    while (low < high)
    {
        const auto middle = low + (high - low) / 2;
        const auto group = m_file->read (m_offset + groups + groupSize * middle, groupSize);
        const ByteView view (group);

        if (groups + groupSize * (middle + 1ull) > m_length || view.size() != groupSize)
            return 0;

        if (character < view.u32 (0))
            high = middle;
        else if (character > view.u32 (4))
            low = middle + 1;
        else
            return view.u32 (8) + (character - view.u32 (0));
    }

    return 0;
}

} // namespace Tarvel
