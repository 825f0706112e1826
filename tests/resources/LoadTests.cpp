/*
 * Writes packages holding sound, damaged and oversized files and checks what CPLWResource makes of
 * them: raw bytes, pictures, XML documents and the string table. The helpers in the unnamed
 * namespace build the inputs. The table tests share one path: write the table, open a manager,
 * which loads it, and read Common_Language back, where an empty string stands for a table that was
 * refused. The last two tests call XmlNestingLimit directly and need no package.
 */
#include "FixturePackage.h"
#include "XmlNestingLimit.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>

#include <unistd.h>

namespace
{
// The letters a to z over and over, so the byte at a given offset is known: offset 99 holds 'a' +
// 99 % 26 = 'v'. A read can then be checked for its contents as well as its length.
juce::MemoryBlock bytesOfSize (int size)
{
    juce::MemoryBlock block ((size_t) size);
    for (int i = 0; i < size; ++i)
        static_cast<char*> (block.getData())[i] = (char) ('a' + i % 26);
    return block;
}

// A transparent picture with one red pixel in its corner, so that a decoded copy can be checked
// for colour, alpha and position.
juce::MemoryBlock pngOf (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.setPixelAt (0, 0, juce::Colours::red);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

/** PNG chunks: 4-byte length, 4-byte type, data, CRC of type and data. */
void appendChunk (juce::MemoryBlock& png, const char* type, const juce::MemoryBlock& data)
{
    const auto size = (juce::uint32) data.getSize();
    // PNG stores numbers with the most significant byte first, whatever the machine does: a size
    // of 4096 (0x1000) becomes 00 00 10 00. The length counts the data alone, without the type and
    // the checksum.
    const juce::uint8 length[] = { (juce::uint8) (size >> 24), (juce::uint8) (size >> 16), (juce::uint8) (size >> 8), (juce::uint8) size };
    juce::MemoryBlock typeAndData (type, 4);
    typeAndData.append (data.getData(), data.getSize());
    const auto crc = (juce::uint32) crc32 (0, static_cast<const Bytef*> (typeAndData.getData()), (uInt) typeAndData.getSize());
    const juce::uint8 crcBytes[] = { (juce::uint8) (crc >> 24), (juce::uint8) (crc >> 16), (juce::uint8) (crc >> 8), (juce::uint8) crc };

    png.append (length, 4);
    png.append (typeAndData.getData(), typeAndData.getSize());
    png.append (crcBytes, 4);
}

/** A PNG whose header claims width x height, followed by 4 KB of image data. */
juce::MemoryBlock pngClaiming (juce::uint32 width, juce::uint32 height)
{
    juce::MemoryBlock png ("\x89PNG\r\n\x1a\n", 8);
    // After the two sides come 8 bits per channel, colour type 6 (RGB with alpha), the standard
    // compression and filter methods, and no interlacing. At 4 bytes a pixel, a claim of 1,000,000
    // x 1,000,000 would take about 4 TB to decode.
    const juce::uint8 header[] = { (juce::uint8) (width >> 24), (juce::uint8) (width >> 16), (juce::uint8) (width >> 8), (juce::uint8) width,
                                   (juce::uint8) (height >> 24), (juce::uint8) (height >> 16), (juce::uint8) (height >> 8), (juce::uint8) height,
                                   8, 6, 0, 0, 0 };
    appendChunk (png, "IHDR", juce::MemoryBlock (header, sizeof (header)));
    appendChunk (png, "IDAT", bytesOfSize (4096));
    appendChunk (png, "IEND", {});
    return png;
}

/** A valid picture with its image data replaced by a copy in which one byte is flipped, the
    chunk's checksum made right again, so that only the decompression fails. */
juce::MemoryBlock pngWithDamagedImageData()
{
    const auto original = pngOf (40, 30);
    const auto* bytes = static_cast<const juce::uint8*> (original.getData());
    const auto* end = bytes + original.getSize();
    // The index of the chunk's type. Its length field is the 4 bytes before this, and its data
    // begin 4 bytes after.
    const auto idat = (int) (std::search (bytes, end, "IDAT", "IDAT" + 4) - bytes);
    const auto length = (int) ((juce::uint32) bytes[idat - 4] << 24 | (juce::uint32) bytes[idat - 3] << 16
                               | (juce::uint32) bytes[idat - 2] << 8 | bytes[idat - 1]);

    juce::MemoryBlock data (bytes + idat + 4, (size_t) length);
    // The middle of the data lies between the zlib header at the start and the zlib checksum at
    // the end, so the damage hits the compressed stream itself.
    static_cast<juce::uint8*> (data.getData())[length / 2] ^= 0xff;

    // Keeps everything before the old length field, because appendChunk writes a length, type and
    // checksum of its own.
    juce::MemoryBlock png (bytes, (size_t) idat - 4);
    appendChunk (png, "IDAT", data);
    // Resumes behind the old chunk: 4 bytes of type, length bytes of data and 4 of checksum are
    // skipped, and the rest is copied unchanged.
    png.append (bytes + idat + 4 + length + 4, original.getSize() - (size_t) (idat + 4 + length + 4));
    return png;
}

// Puts depth elements inside one another. Each level takes 3 bytes to open and 4 to close, so a
// depth of 100,000 makes the 700,000 bytes that the broken-table test passes on.
juce::String nested (int depth)
{
    juce::String text;
    text.preallocateBytes ((size_t) depth * 8);
    for (int i = 0; i < depth; ++i) text << "<a>";
    for (int i = 0; i < depth; ++i) text << "</a>";
    return text;
}

/** A table naming its language whose other elements and attributes, extra of them, have
    names of their own: as attributes of one key, or as empty elements. */
juce::MemoryBlock manyNames (int extra, bool asAttributes)
{
    // The attribute form has four names before the extras: T, Common_Language, Text and Key. The
    // element form has no Key, so three. A caller aiming at an exact total has to subtract them.
    juce::MemoryOutputStream out;
    out << "<T><Common_Language Text=\"en\"/>" << (asAttributes ? "<Key" : "");

    // The running index keeps the names distinct: a0, a1, a2 as attributes, or t0, t1, t2 as
    // elements.
    for (int i = 0; i < extra; ++i)
        out << (asAttributes ? " a" + juce::String (i) + "=\"\"" : "<t" + juce::String (i) + "/>");

    out << (asAttributes ? "/></T>" : "</T>");
    return out.getMemoryBlock();
}
} // namespace

// A missing resource and an empty one both read 0 bytes; only the reported size, -1 against 0,
// tells them apart.
TEST (Load, ReportsSizeAndReadsAtMostTheBuffer)
{
    FixturePackage package;
    package.write ("five-hundred.bin", bytesOfSize (500));
    package.write ("empty.bin", juce::String());
    auto resources = package.open();
    unsigned char buffer[1000] = {};

    struct Case { const char* name; unsigned char* buffer; int bufferSize; int expectedRead; int expectedSize; };
    const Case cases[] = {
        { "five-hundred", nullptr, 0,    0,   500 },  // size query
        { "five-hundred", buffer,  100,  100, 500 },  // partial read keeps the full size
        { "five-hundred", buffer,  1000, 500, 500 },
        { "missing",      buffer,  1000, 0,   -1 },
        { "empty",        buffer,  1000, 0,   0 },
    };

    for (const auto& c : cases)
    {
        // A value that no case expects, so a call that leaves size untouched fails the test.
        int size = 12345;
        EXPECT_EQ (resources->Load (c.name, "bin", c.buffer, c.bufferSize, &size), c.expectedRead) << c.name;
        EXPECT_EQ (size, c.expectedSize) << c.name;
    }

    // The size pointer is optional, also when the resource is missing.
    EXPECT_EQ (resources->Load ("missing", "bin", buffer, 1000, nullptr), 0);
    // The full read put 'v' here, and the calls for the missing and the empty resource that
    // followed must not have changed it.
    EXPECT_EQ (buffer[99], 'a' + 99 % 26);
}

TEST (Load, ScratchBufferGrowsOnlyForLargerResources)
{
    // The start and end tags add 3 + 4 bytes to the repeated letters, hence 4993 + 7 = 5000 and
    // 5993 + 7 = 6000.
    FixturePackage package;
    package.write ("a.xml", "<a>" + juce::String::repeatedString ("x", 4993) + "</a>");  // 5000 bytes
    package.write ("b.xml", "<b/>");
    package.write ("c.xml", "<c>" + juce::String::repeatedString ("x", 5993) + "</c>");  // 6000 bytes
    auto resources = package.open();
    // Starts the count from an empty buffer, whatever opening the package did with it.
    resources->DisposeBuffer();

    // LoadXml hands over a raw pointer that the caller owns. The temporary unique_ptr deletes the
    // document at the end of the statement, since only the buffer's size matters here.
    std::unique_ptr<juce::XmlElement> (resources->LoadXml ("a", "xml"));
    EXPECT_EQ (resources->GetBufferSize(), 5000);
    std::unique_ptr<juce::XmlElement> (resources->LoadXml ("b", "xml"));
    EXPECT_EQ (resources->GetBufferSize(), 5000);
    std::unique_ptr<juce::XmlElement> (resources->LoadXml ("c", "xml"));
    EXPECT_EQ (resources->GetBufferSize(), 6000);

    // The second call finds nothing left to free and must still work.
    resources->DisposeBuffer();
    resources->DisposeBuffer();
    EXPECT_EQ (resources->GetBufferSize(), 0);

    const std::unique_ptr<juce::XmlElement> reloaded (resources->LoadXml ("b", "xml"));
    ASSERT_NE (reloaded, nullptr);
    EXPECT_TRUE (reloaded->hasTagName ("b"));
    // After disposal the buffer is sized afresh for the 4 bytes of b.xml, not brought back to its
    // earlier 6000.
    EXPECT_EQ (resources->GetBufferSize(), 4);
}

TEST (Load, DecodesImagesAndDocumentsOrFailsCleanly)
{
    FixturePackage package;
    package.write ("picture.png", pngOf (7, 5));
    package.write ("text.png", "not a picture");
    package.write ("good.xml", "<?xml version=\"1.0\"?><root><child/></root>");
    package.write ("bad.xml", "<root><child></root>");
    package.write ("folder.xml/inside", "x");  // a folder named like the resource is no resource
    auto resources = package.open();

    const auto picture = resources->LoadImage ("picture", "png");
    ASSERT_TRUE (picture.isValid());
    // The sides differ, so a swap of width and height would show.
    EXPECT_EQ (picture.getBounds(), juce::Rectangle<int> (7, 5));
    EXPECT_EQ (picture.getPixelAt (0, 0), juce::Colours::red);
    EXPECT_EQ (picture.getPixelAt (1, 0), juce::Colours::transparentBlack);

    EXPECT_FALSE (resources->LoadImage ("text", "png").isValid());
    EXPECT_FALSE (resources->LoadImage ("missing", "png").isValid());

    const std::unique_ptr<juce::XmlElement> good (resources->LoadXml ("good", "xml"));
    ASSERT_NE (good, nullptr);
    EXPECT_TRUE (good->hasTagName ("root"));

    // In bad.xml the root's end tag meets a child that is still open, missing has no file, and
    // folder is a directory. All three must give a null pointer.
    for (auto* name : { "bad", "missing", "folder" })
        EXPECT_EQ (std::unique_ptr<juce::XmlElement> (resources->LoadXml (name, "xml")), nullptr) << name;
}

TEST (Load, BrokenStringTablesLeaveEveryTextEmpty)
{
    // The declaration takes 21 bytes, which explains the offsets below: the first 20 bytes stop
    // between its question mark and closing bracket, and the first 30 stop inside the name
    // Common_Language.
    const juce::String valid ("<?xml version=\"1.0\"?><T><Common_Language Text=\"en\"/></T>");
    juce::MemoryBlock binary;
    // Five bytes 4096 times make 20,480. The block begins with FF FE, which is also the
    // little-endian mark of UTF-16, so it is not plainly foreign from its first bytes.
    for (int i = 0; i < 4096; ++i)
        binary.append ("\xff\xfe\x80\x01<", 5);
    juce::MemoryBlock nulInside (valid.toRawUTF8(), 20);
    nulInside.append ("\0", 1);
    nulInside.append (valid.toRawUTF8() + 20, (size_t) valid.length() - 20);
    // Here the NUL follows the complete document, so the text up to it is the valid table and the
    // language is still found. The bytes behind it are no valid UTF-8 and must not matter.
    juce::MemoryBlock nulAfter (valid.toRawUTF8(), (size_t) valid.length());
    nulAfter.append ("\0garbage\xff", 9);

    struct Case { const char* what; juce::MemoryBlock bytes; const char* expectedLanguage; };
    // In the row at the name limit, the four fixed names and maximumNames - 4 extras come to
    // exactly maximumNames. That is still accepted, so the limit is inclusive.
    const Case cases[] = {
        { "empty",          {},                                                                  "" },
        { "truncated",      juce::MemoryBlock (valid.toRawUTF8(), 30),                           "" },
        { "not well-formed", juce::MemoryBlock ("<T><Common_Language Text=\"en\"></T>", 34),     "" },
        { "binary",         binary,                                                              "" },
        { "NUL inside",     nulInside,                                                           "" },
        { "NUL after the document ends the text", nulAfter,                                      "en" },
        { "nested 100,000 levels", juce::MemoryBlock (nested (100000).toRawUTF8(), 700000),      "" },
        // The parser's cost grows with the square of the distinct names: refused unparsed.
        { "30,000 attributes on one key", manyNames (30000, true),                               "" },
        { "300,000 distinct elements", manyNames (300000, false),                                "" },
        { "as many names as may be", manyNames (XmlNestingLimit::maximumNames - 4, true),        "en" },
        { "valid",          juce::MemoryBlock (valid.toRawUTF8(), (size_t) valid.length()),      "en" },
    };

    for (const auto& c : cases)
    {
        // Each case has a package of its own, so no table or manager carries over from the one
        // before.
        FixturePackage package;
        package.write ("en.lproj/LocalizableStrings.xml", c.bytes);
        EXPECT_EQ (package.open()->GetLocalizedString ("Common_Language"), c.expectedLanguage) << c.what;
    }

    // No table is written at all: opening must still work and the lookup must give an empty
    // string.
    FixturePackage missing;
    EXPECT_EQ (missing.open()->GetLocalizedString ("Common_Language"), "") << "missing";
}

TEST (Load, TablesBeyondTheSizeLimitAreBrokenAndNotRead)
{
    /** A valid table of exactly size bytes. */
    const auto tableOfSize = [] (int size)
    {
        juce::MemoryOutputStream out;
        // The markup written here takes 45 bytes and the closing part 7, so size has to be at
        // least 52. Below that the loop adds nothing and the table comes out longer than asked.
        out << "<T><Common_Language Text=\"en\"/><Filler Text=\"";
        const auto closing = juce::String ("\"/></T>");
        while ((int) out.getDataSize() < size - closing.length())
            out << "x";
        out << closing;
        return out.getMemoryBlock();
    };

    struct Case { const char* what; int size; const char* expectedLanguage; };
    const Case cases[] = {
        { "at the limit",    CPLWResource::maximumTableSize,     "en" },
        { "one byte beyond", CPLWResource::maximumTableSize + 1, "" },
    };

    for (const auto& c : cases)
    {
        FixturePackage package;
        package.write ("en.lproj/LocalizableStrings.xml", tableOfSize (c.size));
        const auto resources = package.open();
        EXPECT_EQ (resources->GetLocalizedString ("Common_Language"), c.expectedLanguage) << c.what;
        // The buffer's size tells a refusal before reading, which leaves 0, from a table that was
        // read and then rejected. An accepted table leaves its full size behind.
        EXPECT_EQ (resources->GetBufferSize(), *c.expectedLanguage != 0 ? c.size : 0) << c.what;
    }

    // 2 GiB - 1 bytes that take no room on disc: refused before anything is read.
    FixturePackage sparse;
    const auto table = sparse.write ("en.lproj/LocalizableStrings.xml", juce::String ("<T>"));
    // Extends the 3-byte file with a hole. 0x7fffffff is the largest signed 32-bit value, so the
    // size still fits an int. Should the file system refuse, the test stops here instead of going
    // on with a tiny table.
    ASSERT_EQ (::truncate (table.getFullPathName().toRawUTF8(), 0x7fffffff), 0);
    const auto resources = sparse.open();
    EXPECT_EQ (resources->GetLocalizedString ("Common_Language"), "");
    EXPECT_EQ (resources->GetBufferSize(), 0);
}

TEST (Load, ReadsTablesSavedWithAByteOrderMarkOrInUtf16)
{
    // U+00E8, a CJK character and U+1F600, which UTF-16 writes as a surrogate pair.
    const auto text = juce::String (juce::CharPointer_UTF8 ("Tonm\xc3\xa8re \xe6\x97\xa5 \xf0\x9f\x98\x80"));
    const auto table = "<?xml version=\"1.0\"?><T><Common_Language Text=\"" + text + "\"/></T>";

    // Splits each UTF-16 unit into bytes by shifting, so the result does not depend on the
    // machine's own byte order: U+00E8 becomes E8 00 little-endian and 00 E8 big-endian. U+1F600
    // takes two units, D83D and DE00.
    const auto utf16 = [&table] (bool bigEndian, bool withMark)
    {
        juce::MemoryBlock bytes;
        if (withMark)
            bytes.append (bigEndian ? "\xfe\xff" : "\xff\xfe", 2);

        // The pointer leads into storage that table manages, so table must stay alive and
        // unchanged during the loop. A zero unit ends the text.
        const auto* units = table.toUTF16().getAddress();
        for (int i = 0; units[i] != 0; ++i)
        {
            const auto unit = (juce::uint16) units[i];
            const char pair[] = { (char) (bigEndian ? unit >> 8 : unit & 0xff), (char) (bigEndian ? unit & 0xff : unit >> 8) };
            bytes.append (pair, 2);
        }
        return bytes;
    };

    juce::MemoryBlock utf8WithMark ("\xef\xbb\xbf", 3);
    utf8WithMark.append (table.toRawUTF8(), table.getNumBytesAsUTF8());
    // The extra byte leaves half a unit after a document that is otherwise complete.
    auto oddLength = utf16 (false, true);
    oddLength.append ("<", 1);
    auto loneSurrogate = utf16 (false, true);
    loneSurrogate.append ("\x3d\xd8", 2);   // a high surrogate with nothing after it
    juce::MemoryBlock markThenLatin1 ("\xef\xbb\xbf<T><Common_Language Text=\"\xe8\"/></T>", 35);

    struct Case { const char* what; juce::MemoryBlock bytes; juce::String expected; };
    // The three marked and intact forms must give the same text. A stray byte or a lone surrogate
    // behind the complete document makes the whole table unusable; it is not cut back to its good
    // part. UTF-16 is not recognised without its mark.
    const Case cases[] = {
        { "UTF-8 with its mark",             utf8WithMark,           text },
        { "UTF-16 LE with its mark",         utf16 (false, true),    text },
        { "UTF-16 BE with its mark",         utf16 (true, true),     text },
        { "UTF-16 without a mark",           utf16 (false, false),   {} },
        { "UTF-16 of an odd length",         oddLength,              {} },
        { "UTF-16 with a lone surrogate",    loneSurrogate,          {} },
        { "UTF-8 mark before Latin-1 bytes", markThenLatin1,         {} },
    };

    for (const auto& c : cases)
    {
        FixturePackage package;
        package.write ("en.lproj/LocalizableStrings.xml", c.bytes);
        EXPECT_EQ (package.open()->GetLocalizedString ("Common_Language"), c.expected) << c.what;
    }
}

// The declaration alone decides, not what it contains: a document type without entities, or with
// one that merely stands for a word, leaves the table empty too. The same characters escaped
// inside an attribute are ordinary text and must come through.
TEST (Load, ATableWithADocumentTypeIsBroken)
{
    const juce::String element ("<T><Common_Language Text=\"en\"/></T>");
    // Expanding entity a never ends, because its value refers to a again: x&a; becomes xx&a;, then
    // xxx&a;, and so on.
    const juce::String selfReference ("<!DOCTYPE T [<!ENTITY a \"x&a;\">]><T><Common_Language Text=\"&a;\"/></T>");
    const auto bytes = [] (const juce::String& text) { return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); };
    // The mark puts three bytes in front of the declaration, which must be found all the same.
    juce::MemoryBlock markThenDocumentType ("\xef\xbb\xbf", 3);
    markThenDocumentType.append (selfReference.toRawUTF8(), selfReference.getNumBytesAsUTF8());

    struct Case { const char* what; juce::MemoryBlock table; const char* expectedLanguage; };
    const Case cases[] = {
        { "no document type",                    bytes ("<?xml version=\"1.0\"?>" + element),                    "en" },
        { "the word as text, escaped",           bytes ("<T><Common_Language Text=\"&lt;!DOCTYPE\"/></T>"),      "<!DOCTYPE" },
        { "a document type without entities",    bytes ("<?xml version=\"1.0\"?><!DOCTYPE T>" + element),         "" },
        { "an entity that refers to itself",     bytes (selfReference),                                          "" },
        { "a harmless named word",               bytes ("<!DOCTYPE T [<!ENTITY w \"en\">]><T><Common_Language Text=\"&w;\"/></T>"), "" },
        { "after a comment and an instruction",  bytes ("<?xml version=\"1.0\"?><!-- c --><?pi x?>\n" + selfReference), "" },
        { "after a byte-order mark",             markThenDocumentType,                                           "" },
        { "in lower case",                       bytes ("<!doctype T>" + element),                               "" },
    };

    for (const auto& c : cases)
    {
        FixturePackage package;
        package.write ("en.lproj/LocalizableStrings.xml", c.table);
        EXPECT_EQ (package.open()->GetLocalizedString ("Common_Language"), c.expectedLanguage) << c.what;
    }
}

TEST (Load, DamagedOrOversizedPicturesAreNoPictures)
{
    const auto valid = pngOf (40, 30);
    // The picture at the front is whole. The letters appended to it bring the file over the limit
    // by exactly the picture's own size.
    juce::MemoryBlock oversizedFile (valid);
    oversizedFile.append (bytesOfSize (CPLWResource::maximumImageFileSize).getData(), (size_t) CPLWResource::maximumImageFileSize);
    auto badChunkType = pngOf (40, 30);
    // The signature takes 8 bytes, the IHDR chunk 25 (4 length, 4 type, 13 data, 4 checksum) and
    // the next length field 4, so the next type starts at offset 37. The added 1 hits its second
    // letter.
    static_cast<char*> (badChunkType.getData())[8 + 25 + 4 + 1] = '$';   // the chunk after IHDR

    struct Case { const char* what; juce::MemoryBlock bytes; };
    // In the truncated row, 20 bytes off the end take the 12-byte IEND chunk and 8 more: the
    // checksum of the image data and the last 4 bytes of the data themselves.
    const Case cases[] = {
        { "truncated in its image data",       juce::MemoryBlock (valid.getData(), valid.getSize() - 20) },
        { "image data that does not inflate", pngWithDamagedImageData() },
        { "a chunk type that is no name",     badChunkType },
        { "claims 1,000,000 x 1,000,000",     pngClaiming (1000000, 1000000) },
        { "wider than the limit",             pngOf (CPLWResource::maximumImageSide + 1, 1) },
        { "a file beyond the size limit",     oversizedFile },
    };

    for (const auto& c : cases)
    {
        FixturePackage package;
        package.write ("picture.png", c.bytes);
        const auto resources = package.open();
        EXPECT_FALSE (resources->LoadImage ("picture", "png").isValid()) << c.what;
        // This holds for the oversized file too: refusing it must not have grown the buffer past
        // the limit.
        EXPECT_LE (resources->GetBufferSize(), CPLWResource::maximumImageFileSize) << c.what;
    }

    // The limit on the sides is inclusive: a picture of exactly maximumImageSide in both
    // directions still loads.
    FixturePackage largest;
    largest.write ("picture.png", pngOf (CPLWResource::maximumImageSide, CPLWResource::maximumImageSide));
    EXPECT_EQ (largest.open()->LoadImage ("picture", "png").getBounds(),
               juce::Rectangle<int> (CPLWResource::maximumImageSide, CPLWResource::maximumImageSide));
}

TEST (XmlNestingLimitTest, CountsOnlyRealNesting)
{
    struct Case { const char* text; int limit; bool within; };
    // An element without content is a level as well, so a, b and c make 3, while siblings share
    // one. Brackets inside quotes, comments, CDATA and the document type do not count. In the last
    // row, counting the two stray end tags as -2 would put b at level 0; the count has to stop at
    // zero, so b is at 2 and exceeds 1.
    const Case cases[] = {
        { "<a><b><c/></b></a>",                                       3, true  },
        { "<a><b><c/></b></a>",                                       2, false },
        { "<a><b></b><b></b></a>",                                    2, true  },
        { "<a x='>' y=\"<b>\"><b/></a>",                              2, true  },
        { "<a><!-- <b><c><d> --><b/></a>",                            2, true  },
        { "<a><![CDATA[<b><c><d>]]></a>",                             1, true  },
        { "<?xml version='1.0'?><!DOCTYPE a [<!ENTITY e 'v'>]><a/>",  1, true  },
        // What would hide levels: an end tag inside a processing instruction, "<!" elements,
        // and end tags that close nothing, giving credit for deeper levels later.
        { "<a><?p x></a>?><b/></a>",                                  1, false },
        { "<a><!x><b/></a>",                                          2, false },
        { "</a></a><a><b/></a>",                                      1, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XmlNestingLimit::isWithin (c.text, c.limit), c.within) << c.text;

    // Relies on the default limits: maximumDepth levels pass and one more is refused.
    EXPECT_TRUE (XmlNestingLimit::isWithin (nested (XmlNestingLimit::maximumDepth)));
    EXPECT_FALSE (XmlNestingLimit::isWithin (nested (XmlNestingLimit::maximumDepth + 1)));
}

TEST (XmlNestingLimitTest, CountsEveryElementAndAttribute)
{
    struct Case { const char* text; int names; bool within; };
    // Repeated names count each time: a, b, c and d twice make 5. In the last row no space parts
    // the two attributes, yet c is still counted, which makes 3 against a limit of 2.
    const Case cases[] = {
        { "<a b='1' c=\"2\"><d/><d/></a>",       5, true  },
        { "<a b='1' c=\"2\"><d/><d/></a>",       4, false },
        // Only an '=' outside quotes starts an attribute; none hides in a comment or CDATA.
        { "<a b='x=y=z' c=\"=\"/>",               3, true  },
        { "<a><!-- <b c='1'/> --><![CDATA[<b/>]]></a>", 1, true  },
        { "<a b='1'c='2'/>",                       2, false },
    };

    // The depth limit is at its maximum, far above these short texts, so the name count alone
    // decides.
    for (const auto& c : cases)
        EXPECT_EQ (XmlNestingLimit::isWithin (c.text, XmlNestingLimit::maximumDepth, c.names), c.within) << c.text;
}
