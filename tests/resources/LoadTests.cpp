#include "FixturePackage.h"
#include "XmlNestingLimit.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock bytesOfSize (int size)
{
    juce::MemoryBlock block ((size_t) size);
    for (int i = 0; i < size; ++i)
        static_cast<char*> (block.getData())[i] = (char) ('a' + i % 26);
    return block;
}

juce::MemoryBlock pngOf (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.setPixelAt (0, 0, juce::Colours::red);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

juce::String nested (int depth)
{
    juce::String text;
    text.preallocateBytes ((size_t) depth * 8);
    for (int i = 0; i < depth; ++i) text << "<a>";
    for (int i = 0; i < depth; ++i) text << "</a>";
    return text;
}
} // namespace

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
        int size = 12345;
        EXPECT_EQ (resources->Load (c.name, "bin", c.buffer, c.bufferSize, &size), c.expectedRead) << c.name;
        EXPECT_EQ (size, c.expectedSize) << c.name;
    }

    EXPECT_EQ (resources->Load ("missing", "bin", buffer, 1000, nullptr), 0);
    EXPECT_EQ (buffer[99], 'a' + 99 % 26);
}

TEST (Load, ScratchBufferGrowsOnlyForLargerResources)
{
    FixturePackage package;
    package.write ("a.xml", "<a>" + juce::String::repeatedString ("x", 4993) + "</a>");  // 5000 bytes
    package.write ("b.xml", "<b/>");
    package.write ("c.xml", "<c>" + juce::String::repeatedString ("x", 5993) + "</c>");  // 6000 bytes
    auto resources = package.open();
    resources->DisposeBuffer();

    std::unique_ptr<juce::XmlElement> (resources->LoadXml ("a", "xml"));
    EXPECT_EQ (resources->GetBufferSize(), 5000);
    std::unique_ptr<juce::XmlElement> (resources->LoadXml ("b", "xml"));
    EXPECT_EQ (resources->GetBufferSize(), 5000);
    std::unique_ptr<juce::XmlElement> (resources->LoadXml ("c", "xml"));
    EXPECT_EQ (resources->GetBufferSize(), 6000);

    resources->DisposeBuffer();
    resources->DisposeBuffer();
    EXPECT_EQ (resources->GetBufferSize(), 0);

    const std::unique_ptr<juce::XmlElement> reloaded (resources->LoadXml ("b", "xml"));
    ASSERT_NE (reloaded, nullptr);
    EXPECT_TRUE (reloaded->hasTagName ("b"));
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
    EXPECT_EQ (picture.getBounds(), juce::Rectangle<int> (7, 5));
    EXPECT_EQ (picture.getPixelAt (0, 0), juce::Colours::red);

    EXPECT_FALSE (resources->LoadImage ("text", "png").isValid());
    EXPECT_FALSE (resources->LoadImage ("missing", "png").isValid());

    const std::unique_ptr<juce::XmlElement> good (resources->LoadXml ("good", "xml"));
    ASSERT_NE (good, nullptr);
    EXPECT_TRUE (good->hasTagName ("root"));

    for (auto* name : { "bad", "missing", "folder" })
        EXPECT_EQ (std::unique_ptr<juce::XmlElement> (resources->LoadXml (name, "xml")), nullptr) << name;
}

TEST (Load, BrokenStringTablesLeaveEveryTextEmpty)
{
    const juce::String valid ("<?xml version=\"1.0\"?><T><Common_Language Text=\"en\"/></T>");
    juce::MemoryBlock binary;
    for (int i = 0; i < 4096; ++i)
        binary.append ("\xff\xfe\x80\x01<", 5);
    juce::MemoryBlock nulInside (valid.toRawUTF8(), 20);
    nulInside.append ("\0", 1);
    nulInside.append (valid.toRawUTF8() + 20, (size_t) valid.length() - 20);
    juce::MemoryBlock nulAfter (valid.toRawUTF8(), (size_t) valid.length());
    nulAfter.append ("\0garbage\xff", 9);

    struct Case { const char* what; juce::MemoryBlock bytes; const char* expectedLanguage; };
    const Case cases[] = {
        { "empty",          {},                                                                  "" },
        { "truncated",      juce::MemoryBlock (valid.toRawUTF8(), 30),                           "" },
        { "not well-formed", juce::MemoryBlock ("<T><Common_Language Text=\"en\"></T>", 34),     "" },
        { "binary",         binary,                                                              "" },
        { "NUL inside",     nulInside,                                                           "" },
        { "NUL after the document ends the text", nulAfter,                                      "en" },
        { "nested 100,000 levels", juce::MemoryBlock (nested (100000).toRawUTF8(), 700000),      "" },
        { "valid",          juce::MemoryBlock (valid.toRawUTF8(), (size_t) valid.length()),      "en" },
    };

    for (const auto& c : cases)
    {
        FixturePackage package;
        package.write ("en.lproj/LocalizableStrings.xml", c.bytes);
        EXPECT_EQ (package.open()->GetLocalizedString ("Common_Language"), c.expectedLanguage) << c.what;
    }

    FixturePackage missing;
    EXPECT_EQ (missing.open()->GetLocalizedString ("Common_Language"), "") << "missing";
}

TEST (Load, LargeTableLoadsWithoutHanging)
{
    // 50 MB of entries: slow to parse but bounded; the first entry is found.
    juce::String entries ("<Common_Language Text=\"en\"/>");
    const juce::String filler ("<Filler Text=\"" + juce::String::repeatedString ("x", 990) + "\"/>");
    juce::MemoryOutputStream out;
    out << "<T>" << entries;
    while (out.getDataSize() < 50 * 1024 * 1024)
        out << filler;
    out << "</T>";

    FixturePackage package;
    package.write ("en.lproj/LocalizableStrings.xml", out.getMemoryBlock());
    EXPECT_EQ (package.open()->GetLocalizedString ("Common_Language"), "en");
}

TEST (XmlNestingLimitTest, CountsOnlyRealNesting)
{
    struct Case { const char* text; int limit; bool within; };
    const Case cases[] = {
        { "<a><b><c/></b></a>",                                       3, true  },
        { "<a><b><c/></b></a>",                                       2, false },
        { "<a><b></b><b></b></a>",                                    2, true  },
        { "<a x='>' y=\"<b>\"><b/></a>",                              2, true  },
        { "<a><!-- <b><c><d> --><b/></a>",                            2, true  },
        { "<a><![CDATA[<b><c><d>]]></a>",                             1, true  },
        { "<?xml version='1.0'?><!DOCTYPE a [<!ENTITY e 'v'>]><a/>",  1, true  },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XmlNestingLimit::isWithin (c.text, c.limit), c.within) << c.text;

    EXPECT_TRUE (XmlNestingLimit::isWithin (nested (XmlNestingLimit::maximumDepth)));
    EXPECT_FALSE (XmlNestingLimit::isWithin (nested (XmlNestingLimit::maximumDepth + 1)));
}
