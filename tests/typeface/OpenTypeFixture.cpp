/*
 * Edits a font file held in memory as one byte vector, so that tests can open fonts with an
 * unusual layout. The table directory is what ties the edits together: a table's offset is read
 * from it when needed, and a replaced table is appended to the bytes and its record pointed there,
 * so one edit can follow another. The outline table is read with small INDEX and dictionary
 * parsers and rebuilt from pieces whose offsets are known before the dictionary that lists them is
 * written. Nothing reaches the disk until write is called.
 */
#include "OpenTypeFixture.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t cffTag = 0x43464620, cmapTag = 0x636D6170;  // 'CFF ', 'cmap'

// Reads a number stored high byte first: the bytes 1, 44 give 300. Reading past the end throws
// from at().
size_t bigEndian (const std::vector<uint8_t>& bytes, size_t at, size_t width)
{
    size_t value = 0;

    for (size_t i = 0; i < width; ++i)
        value = (value << 8) | bytes.at (at + i);

    return value;
}

// Writes the low width bytes of value, high byte first: 300 in two bytes becomes 1, 44. Higher
// bytes are dropped.
void appendBigEndian (std::vector<uint8_t>& bytes, size_t value, size_t width)
{
    for (size_t i = width; i-- > 0;)
        bytes.push_back ((uint8_t) (value >> (8 * i)));
}

void setBigEndian (std::vector<uint8_t>& bytes, size_t at, size_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        bytes.at (at + i) = (uint8_t) (value >> (8 * (width - 1 - i)));
}

/** A dictionary entry whose operands take five bytes each, so its size is known before its values. */
std::vector<uint8_t> entry (std::initializer_list<size_t> operands, std::initializer_list<uint8_t> op)
{
    std::vector<uint8_t> bytes;

    for (const auto value : operands)
    {
        // 29 announces a four-byte integer, so two operands and a one-byte operator take 11 bytes
        // whatever the values.
        bytes.push_back (29);
        appendBigEndian (bytes, value, 4);
    }

    bytes.insert (bytes.end(), op);
    return bytes;
}

/** A CFF INDEX: where its elements start and end. */
struct Index
{
    size_t at, count = 0, offsetSize = 0, offsets = 0, data = 0, end = 0;

    Index (const std::vector<uint8_t>& cff, size_t where)
        : at (where), count (bigEndian (cff, where, 2))
    {
        // An empty INDEX is its two count bytes alone, with no offset size or offsets to read.
        if (count == 0)
        {
            end = at + 2;
            return;
        }

        offsetSize = cff.at (at + 2);
        offsets = at + 3;
        // Stored offsets count from 1, so data lies one byte before the first element. With at
        // 100, two elements and one-byte offsets, offsets is 103, data is 105 and the first
        // element starts at 106.
        data = offsets + (count + 1) * offsetSize - 1;
        end = data + bigEndian (cff, offsets + count * offsetSize, offsetSize);
    }

    // i may equal count: the extra last offset gives the end of the last element.
    size_t start (const std::vector<uint8_t>& cff, size_t i) const { return data + bigEndian (cff, offsets + i * offsetSize, offsetSize); }
};

/** The integer operands of op in the dictionary cff[begin, end). */
std::vector<size_t> operandsOf (const std::vector<uint8_t>& cff, size_t begin, size_t end, int op)
{
    std::vector<size_t> operands;

    for (size_t at = begin; at < end;)
    {
        const int b = cff.at (at);

        // Operands precede their operator, so the list gathered so far belongs to this one.
        // Two-byte operators begin with 12 and are asked for as 1200 plus the second byte. A
        // missing operator gives an empty list, just like one without operands.
        if (b <= 21)
        {
            if ((b == 12 ? 1200 + cff.at (at + 1) : b) == op)
                return operands;

            operands.clear();
            at += b == 12 ? 2 : 1;
        }
        else if (b == 28)
            operands.push_back ((size_t) (int16_t) bigEndian (cff, at + 1, 2)), at += 3;
        else if (b == 29)
            operands.push_back ((size_t) (int32_t) bigEndian (cff, at + 1, 4)), at += 5;
        else if (b == 30)
        {
            // A real number packs two digits into a byte and ends at a half-byte of 15. Its value
            // is not kept, but the 0 holds its place among the operands.
            while ((cff.at (++at) & 0x0F) != 0x0F && (cff.at (at) >> 4) != 0x0F) {}
            operands.push_back (0), ++at;
        }
        else if (b <= 246)
            operands.push_back ((size_t) (b - 139)), ++at;
        else
            operands.push_back ((size_t) (b <= 250 ? (b - 247) * 256 + cff.at (at + 1) + 108 : 0)), at += 2;
    }

    return {};
}
} // namespace

OpenTypeFixture::OpenTypeFixture (const juce::File& source)
{
    juce::MemoryBlock data;
    EXPECT_TRUE (source.loadFileAsData (data)) << source.getFullPathName();
    m_font.assign (static_cast<const uint8_t*> (data.getData()), static_cast<const uint8_t*> (data.getData()) + data.getSize());
}

size_t OpenTypeFixture::tableRecord (uint32_t tag) const
{
    // The table count is at byte 4 and the 16-byte records start at byte 12. Each holds tag,
    // checksum, offset and length, which is why callers add 8 or 12 to the result.
    for (size_t i = 0, count = bigEndian (m_font, 4, 2); i < count; ++i)
        if (bigEndian (m_font, 12 + 16 * i, 4) == tag)
            return 12 + 16 * i;

    ADD_FAILURE() << "no table " << juce::String::toHexString ((int) tag);
    return 0;
}

size_t OpenTypeFixture::cffOffset() const
{
    // Looked up afresh on each call, because replaceTable moves the table.
    return bigEndian (m_font, tableRecord (cffTag) + 8, 4);
}

std::vector<uint8_t> OpenTypeFixture::cffTable() const
{
    const auto begin = m_font.begin() + (long) cffOffset();
    return { begin, begin + (long) bigEndian (m_font, tableRecord (cffTag) + 12, 4) };
}

void OpenTypeFixture::replaceTable (uint32_t tag, const std::vector<uint8_t>& table)
{
    // Placed after everything else; the old table stays where it was, unreferenced.
    m_font.resize ((m_font.size() + 3) & ~size_t (3));
    // The size before the insertion is the new table's offset, so the record is set first. A file
    // of 1001 bytes is padded to 1004 and the table starts there.
    setBigEndian (m_font, tableRecord (tag) + 8, m_font.size(), 4);
    setBigEndian (m_font, tableRecord (tag) + 12, table.size(), 4);
    m_font.insert (m_font.end(), table.begin(), table.end());
}

void OpenTypeFixture::replaceCharacterMap (const std::vector<std::pair<uint32_t, uint32_t>>& characterGlyphs)
{
    std::vector<uint8_t> map { 0, 0, 0, 1, 0, 3, 0, 10, 0, 0, 0, 12, 0, 12, 0, 0 };  // one (3, 10) table
    // The length counts 16 header bytes and 12 for each group: two characters give 40.
    appendBigEndian (map, 16 + 12 * characterGlyphs.size(), 4);
    appendBigEndian (map, 0, 4);
    appendBigEndian (map, characterGlyphs.size(), 4);

    // Groups keep the order given, and format 12 requires ascending characters, so the caller must
    // pass them sorted.
    for (const auto& [character, glyph] : characterGlyphs)
    {
        appendBigEndian (map, character, 4);
        appendBigEndian (map, character, 4);
        appendBigEndian (map, glyph, 4);
    }

    replaceTable (cmapTag, map);
}

void OpenTypeFixture::makeCidKeyed (int selectionFormat)
{
    const auto cff = cffTable();
    // These four INDEXes follow one another without stored positions, so each is found from the
    // end of the one before.
    const Index names (cff, cff.at (2)), tops (cff, names.end), strings (cff, tops.end), globals (cff, strings.end);
    const auto topBegin = tops.start (cff, 0), topEnd = tops.start (cff, 1);
    const Index charstrings (cff, operandsOf (cff, topBegin, topEnd, 17).at (0));
    const auto privateEntry = operandsOf (cff, topBegin, topEnd, 18);
    const auto privateBegin = privateEntry.at (1), privateSize = privateEntry.at (0);
    const auto subroutines = operandsOf (cff, privateBegin, privateBegin + privateSize, 19);
    // The subroutine offset counts from the start of the private dictionary, so both can be moved
    // as one block without changing it.
    const auto privateEnd = subroutines.empty() ? privateBegin + privateSize : Index (cff, privateBegin + subroutines.at (0)).end;
    const auto glyphs = charstrings.count;
    // Glyphs 0 to 49 use dictionary 0, 50 to 99 dictionary 1, 100 to 149 dictionary 0 again.
    const auto dictOf = [] (size_t glyph) { return glyph / 50 % 2; };

    // The entries written below take 17 + 7 + 6 + 6 + 7 + 7 = 50 bytes, after 5 bytes of INDEX
    // header.
    constexpr size_t topSize = 50, topIndexSize = 5 + topSize;
    std::vector<uint8_t> tail;
    // Appends a piece to tail and returns the offset it will have in the finished table, counted
    // as if the top dictionary were already in front of it.
    const auto place = [&] (const std::vector<uint8_t>& bytes, size_t begin, size_t end)
    {
        const auto at = names.end + topIndexSize + tail.size();
        tail.insert (tail.end(), bytes.begin() + (long) begin, bytes.begin() + (long) end);
        return at;
    };

    // These must be placed first: no dictionary gives their offset, and readers expect them right
    // after the top dictionary INDEX.
    place (cff, strings.at, globals.end);  // strings and global subroutines, as they were
    const auto newCharstrings = place (cff, charstrings.at, charstrings.end);

    std::vector<uint8_t> charset { 2, 0, 1 };  // CIDs 1… for glyphs 1…
    // Glyph 0 is not listed and the count leaves out the first CID, so 200 glyphs give 198.
    appendBigEndian (charset, glyphs - 2, 2);
    const auto newCharset = place (charset, 0, charset.size());

    std::vector<uint8_t> selection { (uint8_t) selectionFormat };

    if (selectionFormat == 0)
        for (size_t glyph = 0; glyph < glyphs; ++glyph)
            selection.push_back ((uint8_t) dictOf (glyph));
    else
    {
        // Rounded up, so 120 glyphs give ranges starting at 0, 50 and 100, and the closing entry
        // is 120.
        const auto ranges = (glyphs + 49) / 50;
        appendBigEndian (selection, ranges, 2);

        for (size_t range = 0; range < ranges; ++range)
        {
            appendBigEndian (selection, range * 50, 2);
            selection.push_back ((uint8_t) dictOf (range * 50));
        }

        appendBigEndian (selection, glyphs, 2);
    }

    const auto newSelection = place (selection, 0, selection.size());

    // The second dictionary's subroutines only return: a glyph drawn with the wrong one changes.
    EXPECT_FALSE (subroutines.empty());
    // The count must stay the same, because charstrings call subroutines by a number biased
    // according to it.
    const auto localCount = Index (cff, privateBegin + subroutines.at (0)).count;
    std::vector<uint8_t> hollow (cff.begin() + (long) privateBegin, cff.begin() + (long) (privateBegin + subroutines.at (0)));
    appendBigEndian (hollow, localCount, 2);
    hollow.push_back (2);

    // One-byte subroutines start one apart: three of them give the offsets 1, 2, 3, 4.
    for (size_t i = 0; i <= localCount; ++i)
        appendBigEndian (hollow, 1 + i, 2);

    hollow.insert (hollow.end(), localCount, 11);
    // Braced lists are evaluated left to right, so the original copy belongs to dictionary 0 and
    // the hollow one to dictionary 1.
    const auto privateCopies = { place (cff, privateBegin, privateEnd), place (hollow, 0, hollow.size()) };

    // Two elements of 11 bytes each, hence the offsets 1, 12 and 23.
    std::vector<uint8_t> fontDicts { 0, 2, 1, 1, 12, 23 };

    for (const auto copy : privateCopies)
    {
        const auto dict = entry ({ privateSize, copy }, { 18 });
        fontDicts.insert (fontDicts.end(), dict.begin(), dict.end());
    }

    const auto newFontDicts = place (fontDicts, 0, fontDicts.size());

    std::vector<uint8_t> rebuilt (cff.begin(), cff.begin() + (long) names.end);
    appendBigEndian (rebuilt, 1, 2);
    rebuilt.insert (rebuilt.end(), { 1, 1, (uint8_t) (1 + topSize) });

    // The 12 30 entry has to come first, as it marks the font as CID-keyed.
    for (const auto& part : { entry ({ 1, 2, 0 }, { 12, 30 }), entry ({ glyphs }, { 12, 34 }),
                              entry ({ newCharstrings }, { 17 }), entry ({ newCharset }, { 15 }),
                              entry ({ newSelection }, { 12, 37 }), entry ({ newFontDicts }, { 12, 36 }) })
        rebuilt.insert (rebuilt.end(), part.begin(), part.end());

    // Every offset that place returned depends on this size.
    EXPECT_EQ (rebuilt.size(), names.end + topIndexSize);
    rebuilt.insert (rebuilt.end(), tail.begin(), tail.end());
    replaceTable (cffTag, rebuilt);
}

void OpenTypeFixture::replaceCharstring (uint32_t glyph, const std::vector<uint8_t>& code)
{
    const auto cff = cffTable();
    const Index names (cff, cff.at (2)), tops (cff, names.end);
    const Index charstrings (cff, operandsOf (cff, tops.start (cff, 0), tops.start (cff, 1), 17).at (0));
    const auto begin = charstrings.start (cff, glyph), length = charstrings.start (cff, glyph + 1) - begin;
    ASSERT_GE (length, code.size());
    const auto room = length - code.size();
    ASSERT_TRUE (room % 3 == 0 || room >= 5 * (room % 3)) << "no padding fills " << room << " bytes";

    // "0 0 hstem" in three bytes, or in five with a long first operand.
    const std::vector<uint8_t> shortHint { 139, 139, 1 }, longHint { 28, 0, 0, 139, 1 };
    std::vector<uint8_t> padded;

    for (auto left = room; left > 0;)
    {
        const auto& hint = left % 3 == 0 ? shortHint : longHint;
        padded.insert (padded.end(), hint.begin(), hint.end());
        left -= hint.size();
    }

    // Stem hints may only stand before the path operators, so the padding goes in front of the
    // code.
    padded.insert (padded.end(), code.begin(), code.end());
    // With the length unchanged, the bytes are overwritten in place and the INDEX offsets stay
    // valid.
    std::copy (padded.begin(), padded.end(), m_font.begin() + (long) (cffOffset() + begin));
}

void OpenTypeFixture::write (const juce::File& file) const
{
    EXPECT_TRUE (file.replaceWithData (m_font.data(), m_font.size()));
}
