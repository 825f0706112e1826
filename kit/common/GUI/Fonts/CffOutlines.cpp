/*
 * Finds its way through a CFF table with small reads and draws single glyphs from it. Reading goes
 * through the header and four indexes in file order, as each one begins where the last ended, then
 * loads the local subroutine indexes and, for a CID font, the ranges that give each glyph its font
 * dictionary. Drawing fetches one charstring and lets Type2Charstring ask for subroutines by
 * number, which pass through a cache of limited size. Positions count from the start of the table,
 * and a read that would leave the table gives no bytes. The file reader must outlive the object.
 */
#include "CffOutlines.h"

#include "ByteView.h"
#include "Type2Charstring.h"

namespace Tarvel
{
namespace
{
constexpr size_t maximumElementSize = 1 << 16;
// A selection names a dictionary in one byte, so a glyph could not choose one beyond 256.
constexpr uint64_t maximumFontDicts = 256;
constexpr size_t maximumCachedBytes = 1 << 20;  // a damaged face could name huge subroutines

// Operators of the top, font and private dictionaries, escaped ones as 1200 + second byte.
enum Operator
{
    charsetOperator = 15,
    charStrings = 17,
    privateDict = 18,
    subroutines = 19,
    charstringType = 1206,
    fontMatrix = 1207,
    registryOrderingSupplement = 1230,
    fontDictArray = 1236,
    fontDictSelect = 1237,
};

/** A CFF dictionary's operators and their integer operands (real ones read as 0). */
std::map<int, std::vector<int64_t>> parseDictionary (const std::vector<uint8_t>& bytes)
{
    std::map<int, std::vector<int64_t>> entries;
    std::vector<int64_t> operands;
    const ByteView view (bytes);

    for (size_t at = 0; at < view.size();)
    {
        const auto b = view.u8 (at);

        if (b <= 21)
        {
            // Bytes up to 21 are operators, which come after their operands; 12 is an escape, so
            // 12 7 becomes 1207. If an operator is repeated, the last operands win.
            const int op = b == 12 ? 1200 + view.u8 (at + 1) : b;
            at += b == 12 ? 2 : 1;
            entries[op] = std::move (operands);
            // A moved-from vector may hold anything, so it is emptied before the next operands are
            // collected.
            operands.clear();
        }
        else if (b == 28)
            operands.push_back (view.s16 (at + 1)), at += 3;
        else if (b == 29)
            operands.push_back ((int32_t) view.u32 (at + 1)), at += 5;
        else if (b == 30)
        {
            // A real: nibbles up to the one that ends it.
            for (++at; at < view.size();)
            {
                const auto nibbles = view.u8 (at++);

                // The ending nibble can be in either half of the byte; the number always takes up
                // whole bytes.
                if ((nibbles >> 4) == 0x0F || (nibbles & 0x0F) == 0x0F)
                    break;
            }

            // The 0 keeps the place of the real, so that operands after it are still found at
            // their own positions.
            operands.push_back (0);
        }
        else if (b >= 32 && b <= 246)
            operands.push_back (b - 139), ++at;
        else if (b >= 247 && b <= 250)
            operands.push_back ((b - 247) * 256 + view.u8 (at + 1) + 108), at += 2;
        else if (b >= 251 && b <= 254)
            operands.push_back (-(b - 251) * 256 - view.u8 (at + 1) - 108), at += 2;
        else
            ++at;  // reserved
    }

    return entries;
}

std::optional<int64_t> operand (const std::map<int, std::vector<int64_t>>& dictionary, int op, size_t position = 0)
{
    const auto found = dictionary.find (op);

    // An operator with too few operands counts as absent, so callers need only one check.
    if (found == dictionary.end() || found->second.size() <= position)
        return std::nullopt;

    return found->second[position];
}
} // namespace

std::optional<CffOutlines> CffOutlines::read (const FontFileReader& file, const SfntFace::Table& table)
{
    CffOutlines cff (file, table);
    const auto headerBytes = cff.bytes (0, 4);
    const ByteView header (headerBytes);

    if (header.size() != 4 || header.u8 (0) != 1)
        return std::nullopt;

    // The third header byte is the header's own size, which is where the first index begins.
    const auto names = cff.indexAt (header.u8 (2));
    const auto topDicts = names.has_value() ? cff.indexAt (names->end) : std::nullopt;
    const auto strings = topDicts.has_value() ? cff.indexAt (topDicts->end) : std::nullopt;
    const auto globals = strings.has_value() ? cff.indexAt (strings->end) : std::nullopt;
    const auto topBytes = topDicts.has_value() ? cff.element (*topDicts, 0) : std::nullopt;

    if (! globals.has_value() || ! topBytes.has_value())
        return std::nullopt;

    const auto top = parseDictionary (*topBytes);
    const auto charstrings = cff.indexAt ((uint64_t) operand (top, charStrings).value_or (0));

    // An absent charstring type means 2, the only kind drawn here.
    if (top.count (fontMatrix) != 0 || operand (top, charstringType).value_or (2) != 2
        || ! charstrings.has_value() || charstrings->count == 0)
        return std::nullopt;

    // Both are set before the font dictionaries are read, since the charset and selection checks
    // below need the glyph count.
    cff.m_globalSubroutines = *globals;
    cff.m_charstrings = *charstrings;

    // This operator marks a CID font, whose glyphs are shared out among several font dictionaries,
    // each with its own local subroutines.
    if (top.count (registryOrderingSupplement) != 0)
    {
        const auto fontDicts = operand (top, fontDictArray), selection = operand (top, fontDictSelect);

        if (! fontDicts.has_value() || ! selection.has_value()
            || ! cff.glyphsAreTheirCids ((uint64_t) operand (top, charsetOperator).value_or (0))
            || ! cff.readFontDicts ((uint64_t) *fontDicts, (uint64_t) *selection))
            return std::nullopt;
    }
    else
    {
        // A plain font names its private dictionary in the top one. It is kept as a single font
        // dictionary with no selection ranges, so fontDictOf gives 0 for every glyph.
        const auto local = cff.localSubroutines (*topBytes);

        if (! local.has_value())
            return std::nullopt;

        cff.m_localSubroutines.push_back (*local);
    }

    return cff;
}

CffOutlines::CffOutlines (const FontFileReader& file, const SfntFace::Table& table)
    : m_file (&file), m_table (table)
{
}

std::vector<uint8_t> CffOutlines::bytes (uint64_t at, size_t count) const
{
    // The length is subtracted rather than the count added, so a huge position cannot wrap round
    // and pass.
    if (at > m_table.length || count > m_table.length - at)
        return {};

    return m_file->read (m_table.offset + at, count);
}

uint32_t CffOutlines::unsignedAt (uint64_t at, size_t width) const
{
    const auto found = bytes (at, width);
    return ByteView (found).unsignedAt (0, width);
}

std::optional<CffOutlines::Index> CffOutlines::indexAt (uint64_t at) const
{
    const auto headerBytes = bytes (at, 3);
    const ByteView header (headerBytes);
    Index index;
    index.count = header.u16 (0);

    // A failed read also gives a count of 0; the size tells it from an index that is really empty.
    if (header.size() < 2)
        return std::nullopt;

    if (index.count == 0)
    {
        // An empty index is nothing but its two-byte count.
        index.end = at + 2;
        return index;
    }

    index.offsetSize = header.u8 (2);
    index.offsets = at + 3;
    // Offsets count from 1, so data lies one byte before the first element. With 3 elements and
    // one-byte offsets at 100, the four offsets fill 103 to 106, data is 106 and the first element
    // starts at 107.
    index.data = index.offsets + (uint64_t) (index.count + 1) * index.offsetSize - 1;

    // There is one more offset than there are elements; the last one tells where the index ends.
    const auto last = bytes (index.offsets + (uint64_t) index.count * index.offsetSize, index.offsetSize);

    if (index.offsetSize < 1 || index.offsetSize > 4 || last.size() != index.offsetSize)
        return std::nullopt;

    index.end = index.data + ByteView (last).unsignedAt (0, index.offsetSize);
    return index.end <= m_table.length ? std::optional<Index> (index) : std::nullopt;
}

std::optional<std::vector<uint8_t>> CffOutlines::element (const Index& index, uint32_t number) const
{
    if (number >= index.count)
        return std::nullopt;

    // An element ends where the next begins, so its own offset and the following one are read
    // together.
    const auto offsetBytes = bytes (index.offsets + (uint64_t) number * index.offsetSize, 2u * index.offsetSize);
    const ByteView offsets (offsetBytes);
    const auto start = offsets.unsignedAt (0, index.offsetSize), end = offsets.unsignedAt (index.offsetSize, index.offsetSize);

    if (offsets.size() != 2u * index.offsetSize || start < 1 || end < start || end - start > maximumElementSize
        || index.data + end > index.end)
        return std::nullopt;

    auto element = bytes (index.data + start, end - start);
    // An element of no length is valid and comes back as an empty vector, not as a failure.
    return element.size() == end - start ? std::optional<std::vector<uint8_t>> (std::move (element)) : std::nullopt;
}

std::optional<CffOutlines::Index> CffOutlines::localSubroutines (const std::vector<uint8_t>& dictionary) const
{
    const auto entries = parseDictionary (dictionary);
    // The private operator has two operands, the size first and then the position in the table.
    const auto size = operand (entries, privateDict, 0), at = operand (entries, privateDict, 1);

    if (entries.count (fontMatrix) != 0 || ! size.has_value() || ! at.has_value() || *size < 0 || *at < 0
        || (uint64_t) *size > maximumElementSize)
        return std::nullopt;

    const auto privateBytes = bytes ((uint64_t) *at, (size_t) *size);

    if (privateBytes.size() != (size_t) *size)
        return std::nullopt;

    const auto local = operand (parseDictionary (privateBytes), subroutines);
    // The subroutine offset counts from the start of the private dictionary: 40 in one at 5000
    // means 5040. Without the operator the result is an empty index, which is not a failure.
    return local.has_value() ? indexAt ((uint64_t) (*at + *local)) : std::optional<Index> (Index {});
}

bool CffOutlines::readFontDicts (uint64_t fontDictIndex, uint64_t selection)
{
    const auto dicts = indexAt (fontDictIndex);

    if (! dicts.has_value() || dicts->count == 0 || dicts->count > maximumFontDicts)
        return false;

    for (uint32_t i = 0; i < dicts->count; ++i)
    {
        const auto dict = element (*dicts, i);
        const auto local = dict.has_value() ? localSubroutines (*dict) : std::nullopt;

        if (! local.has_value())
            return false;

        // The order matters: the place in this vector is the dictionary number that the selection
        // refers to.
        m_localSubroutines.push_back (*local);
    }

    return readSelection (selection);
}

bool CffOutlines::readSelection (uint64_t at)
{
    const auto format = unsignedAt (at, 1);

    if (format == 0)
    {
        const auto perGlyph = bytes (at + 1, m_charstrings.count);

        // Only changes are kept, so dictionaries 0 0 1 1 0 become ranges starting at glyphs 0, 2
        // and 4.
        for (uint32_t glyph = 0; glyph < perGlyph.size(); ++glyph)
            if (glyph == 0 || perGlyph[glyph] != perGlyph[glyph - 1])
                m_selection.push_back ({ glyph, perGlyph[glyph] });

        return perGlyph.size() == m_charstrings.count;
    }

    const auto count = unsignedAt (at + 1, 2);
    const auto ranges = bytes (at + 3, 3u * count);
    const ByteView view (ranges);

    // Each range is three bytes, the first glyph and then the dictionary. What a bad table adds
    // here does no harm, as the false below makes read drop the whole object.
    for (size_t i = 0; i < count; ++i)
        m_selection.push_back ({ view.u16 (3 * i), view.u8 (3 * i + 2) });

    return format == 3 && count > 0 && view.size() == 3u * count;
}

bool CffOutlines::glyphsAreTheirCids (uint64_t charset) const
{
    const auto format = unsignedAt (charset, 1);
    const size_t countSize = format == 1 ? 1 : 2;

    if (format != 1 && format != 2)
        return false;

    // Ranges of CIDs from glyph 1 on (glyph 0 is always CID 0).
    uint64_t at = charset + 1;

    for (uint32_t glyph = 1; glyph < m_charstrings.count;)
    {
        const auto rangeBytes = bytes (at, 2 + countSize);
        const ByteView range (rangeBytes);

        // Glyph numbers equal CIDs only if each range starts at the glyph reached so far. A range
        // from 1 with 99 more covers 1 to 100, so the next must start at 101.
        if (range.size() != 2 + countSize || range.u16 (0) != glyph)
            return false;

        glyph += 1 + range.unsignedAt (2, countSize);
        at += 2 + countSize;
    }

    return true;
}

size_t CffOutlines::fontDictOf (uint32_t glyph) const
{
    size_t dict = 0;

    for (const auto& range : m_selection)
    {
        // Ranges are in order of first glyph, so the last one that starts at or before the glyph
        // applies.
        if (range.firstGlyph > glyph)
            break;

        dict = range.fontDict;
    }

    // A damaged selection may name a dictionary that does not exist. The subtraction relies on
    // read having stored at least one entry.
    return std::min (dict, m_localSubroutines.size() - 1);
}

std::optional<std::vector<uint8_t>> CffOutlines::subroutine (size_t set, const Index& index, int number) const
{
    // Set 0 is the global subroutines and set n + 1 the local ones of dictionary n. The cast to 32
    // bits keeps a negative number from spilling into the set's half.
    const auto key = ((uint64_t) set << 32) | (uint32_t) number;

    if (const auto found = m_subroutineCache.find (key); found != m_subroutineCache.end())
        return found->second;

    auto code = element (index, (uint32_t) number);

    // Nothing is ever evicted: once the limit is reached, further subroutines are still returned
    // but read from the file each time.
    if (code.has_value() && m_cachedBytes + code->size() <= maximumCachedBytes)
    {
        m_cachedBytes += code->size();
        m_subroutineCache[key] = *code;
    }

    return code;
}

std::optional<juce::Path> CffOutlines::outline (uint32_t glyph, float scale) const
{
    const auto charstring = element (m_charstrings, glyph);

    if (! charstring.has_value())
        return std::nullopt;

    const auto dict = fontDictOf (glyph);
    const auto& local = m_localSubroutines[dict];

    Type2Charstring::Subroutines subroutines;
    // These capture this object's address, so they are made for each call; stored ones would go
    // stale when the object is moved.
    subroutines.global = [this] (int n) { return subroutine (0, m_globalSubroutines, n); };
    subroutines.local = [this, dict, &local] (int n) { return subroutine (dict + 1, local, n); };
    subroutines.globalCount = (int) m_globalSubroutines.count;
    subroutines.localCount = (int) local.count;

    return Type2Charstring::outline (*charstring, subroutines, scale);
}

} // namespace Tarvel
