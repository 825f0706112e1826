#include "CffFileTypeface.h"
#include "FontFileTypeface.h"
#include "OpenTypeFixture.h"
#include "TypefaceResolver.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <random>

namespace
{
const juce::File urwFolder ("/usr/share/fonts/opentype/urw-base35");

/** Latin, Greek and Cyrillic with punctuation, a few CJK characters these faces lack, and some
    private-use ones. */
std::vector<juce::juce_wchar> sampleCharacters()
{
    std::vector<juce::juce_wchar> characters;

    for (const auto& [first, last] : { std::pair<int, int> { 0x20, 0x24F }, { 0x370, 0x4FF }, { 0x2000, 0x22FF }, { 0x65E5, 0x65E9 },
                                       { 0xE000, 0xE040 }, { 0xE3FE, 0xE402 }, { 0xEBB0, 0xEBBF } })
        for (int c = first; c <= last; ++c)
            characters.push_back ((juce::juce_wchar) c);

    return characters;
}

struct Glyph
{
    juce::Path outline;
    float advance = 0;
};

Glyph glyphOf (juce::Typeface& typeface, juce::juce_wchar character)
{
    juce::Array<int> numbers;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (juce::String::charToString (character), numbers, offsets);

    Glyph glyph;
    glyph.advance = offsets[1];
    typeface.getOutlineForGlyph (numbers.getFirst(), glyph.outline);
    return glyph;
}

/** The glyph FreeType maps character to in file's first face. */
uint32_t glyphNumberOf (const juce::File& file, juce::juce_wchar character)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    uint32_t glyph = 0;

    if (FT_Init_FreeType (&library) == 0 && FT_New_Face (library, file.getFullPathName().toRawUTF8(), 0, &face) == 0)
        glyph = FT_Get_Char_Index (face, character);

    FT_Done_FreeType (library);
    return glyph;
}

/** Every character FreeType finds in file's first face, with its glyph. */
std::vector<std::pair<uint32_t, uint32_t>> characterGlyphsOf (const juce::File& file)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::vector<std::pair<uint32_t, uint32_t>> found;

    if (FT_Init_FreeType (&library) == 0 && FT_New_Face (library, file.getFullPathName().toRawUTF8(), 0, &face) == 0)
    {
        FT_UInt glyph = 0;

        for (auto c = FT_Get_First_Char (face, &glyph); glyph != 0; c = FT_Get_Next_Char (face, c, &glyph))
            found.emplace_back ((uint32_t) c, glyph);
    }

    FT_Done_FreeType (library);
    return found;
}

/** Compares every sample glyph of the kit's reading of a face with FreeType's; returns how many
    had an outline, reporting the first few that differ. */
int compareWithFreeType (const juce::File& file, const Tarvel::CffFileTypeface::Fallback& fallback = nullptr)
{
    const auto freeType = Tarvel::FontFileTypeface::open (file, 0);
    const auto kit = Tarvel::CffFileTypeface::open (file, 0, fallback);

    if (freeType == nullptr || kit == nullptr)
    {
        ADD_FAILURE() << file.getFileName() << " did not open";
        return 0;
    }

    EXPECT_EQ (kit->getName(), freeType->getName());
    EXPECT_EQ (kit->getStyle(), freeType->getStyle());
    EXPECT_EQ (kit->getAscent(), freeType->getAscent());
    int drawn = 0, differences = 0;

    for (const auto c : sampleCharacters())
    {
        const auto expected = glyphOf (*freeType, c), actual = glyphOf (*kit, c);
        drawn += actual.outline.isEmpty() ? 0 : 1;

        if ((actual.advance != expected.advance || actual.outline != expected.outline) && ++differences <= 3)
            ADD_FAILURE() << file.getFileName() << " U+" << juce::String::toHexString ((int) c)
                          << ": advance " << actual.advance << ", FreeType's " << expected.advance
                          << "\n  " << actual.outline.toString().substring (0, 200)
                          << "\n  FreeType's: " << expected.outline.toString().substring (0, 200);
    }

    return drawn;
}
} // namespace

// The kit reads PostScript outlines itself; every glyph must be the one FreeType reads, point for point.
TEST (CffTypeface, EveryGlyphIsTheOneFreeTypeReads)
{
    for (const auto* name : { "NimbusSans-Regular.otf", "NimbusSans-Bold.otf", "C059-Italic.otf", "NimbusMonoPS-Regular.otf",
                              "P052-BoldItalic.otf", "Z003-MediumItalic.otf", "StandardSymbolsPS.otf" })
        EXPECT_GT (compareWithFreeType (urwFolder.getChildFile (name)), 150) << name;
}

// CJK collections are CID-keyed: glyphs take their subroutines from one of several font dictionaries.
TEST (CffTypeface, CidKeyedGlyphsUseTheirOwnFontDictionary)
{
    for (const int selectionFormat : { 0, 3 })
    {
        OpenTypeFixture font (urwFolder.getChildFile ("NimbusSans-Regular.otf"));
        font.makeCidKeyed (selectionFormat);
        const juce::TemporaryFile file (".otf");
        font.write (file.getFile());

        // Glyphs of the second dictionary are broken; those the kit cannot read come from FreeType.
        const auto freeType = [&file] { return Tarvel::FontFileTypeface::open (file.getFile(), 0); };
        EXPECT_GT (compareWithFreeType (file.getFile(), freeType), 150) << "selection format " << selectionFormat;
    }
}

// Faces beyond the basic plane map characters through groups; the kit keeps an index of them.
TEST (CffTypeface, CharactersFindTheirGlyphsThroughGroups)
{
    const auto original = urwFolder.getChildFile ("NimbusSans-Regular.otf");
    auto characterGlyphs = characterGlyphsOf (original);
    ASSERT_GT (characterGlyphs.size(), 500u);

    for (uint32_t i = 0; i < 3000; ++i)  // enough groups for several reads of them
        characterGlyphs.emplace_back (0xE000 + i, 1 + i % 300);

    std::sort (characterGlyphs.begin(), characterGlyphs.end());

    OpenTypeFixture font (original);
    font.replaceCharacterMap (characterGlyphs);
    const juce::TemporaryFile file (".otf");
    font.write (file.getFile());

    EXPECT_GT (compareWithFreeType (file.getFile()), 150);
}

// An accented letter composed from two others is drawn by FreeType; the kit takes it from there.
TEST (CffTypeface, AGlyphOnlyFreeTypeComposesComesFromFreeType)
{
    constexpr juce::juce_wchar aAcute = 0xC1;
    const auto original = urwFolder.getChildFile ("NimbusSans-Regular.otf");
    OpenTypeFixture font (original);
    // "0 0 A acute endchar": Type 1's accent composition, by standard-encoding codes.
    font.replaceCharstring (glyphNumberOf (original, aAcute), { 139, 139, 204, 247, 86, 14 });
    const juce::TemporaryFile file (".otf");
    font.write (file.getFile());

    const auto freeType = Tarvel::FontFileTypeface::open (file.getFile(), 0);
    const auto kit = Tarvel::CffFileTypeface::open (file.getFile(), 0, [&file] { return Tarvel::FontFileTypeface::open (file.getFile(), 0); });
    ASSERT_NE (freeType, nullptr);
    ASSERT_NE (kit, nullptr);

    const auto composed = glyphOf (*freeType, aAcute), drawn = glyphOf (*kit, aAcute);
    EXPECT_NE (composed.outline, glyphOf (*freeType, 'A').outline) << "FreeType composes A and its accent";
    EXPECT_EQ (drawn.outline, composed.outline);
    EXPECT_EQ (drawn.advance, composed.advance);
}

TEST (CffTypeface, OpensOnlyFacesWithPostScriptOutlines)
{
    const auto trueType = Tarvel::TypefaceResolver::findFace ("DejaVu Sans", false, false, "");
    const auto postScript = urwFolder.getChildFile ("NimbusSans-Regular.otf");

    EXPECT_NE (Tarvel::CffFileTypeface::open (postScript, 0, nullptr), nullptr);
    EXPECT_EQ (Tarvel::CffFileTypeface::open (postScript, 1, nullptr), nullptr);
    EXPECT_EQ (Tarvel::CffFileTypeface::open (trueType.file, trueType.index, nullptr), nullptr);
    EXPECT_EQ (Tarvel::CffFileTypeface::open (juce::File ("/nonexistent/face.otf"), 0, nullptr), nullptr);
    EXPECT_EQ (Tarvel::CffFileTypeface::open (urwFolder, 0, nullptr), nullptr);
}

// The resolver hands PostScript faces to the kit's reader and the rest to FreeType.
TEST (CffTypeface, TheResolverReadsPostScriptFacesWithTheKit)
{
    const auto helvetica = Tarvel::TypefaceResolver::resolve (juce::Font ("Helvetica", 12.0f, juce::Font::plain), "", "en");
    const auto dejaVu = Tarvel::TypefaceResolver::resolve (juce::Font ("DejaVu Sans", 12.0f, juce::Font::plain), "", "en");

    EXPECT_NE (dynamic_cast<Tarvel::CffFileTypeface*> (helvetica.get()), nullptr);
    EXPECT_NE (dynamic_cast<Tarvel::FontFileTypeface*> (dejaVu.get()), nullptr);
}

// Font files are outside input: damaged ones may draw wrong shapes, but never crash or hang.
TEST (CffTypeface, DamagedFilesNeverCrashTheReader)
{
    const auto original = urwFolder.getChildFile ("NimbusSans-Regular.otf");
    juce::MemoryBlock pristine;
    ASSERT_TRUE (original.loadFileAsData (pristine));
    std::mt19937 random (20261216);
    const juce::TemporaryFile file (".otf");

    for (int round = 0; round < 300; ++round)
    {
        auto damaged = pristine;
        auto* bytes = static_cast<uint8_t*> (damaged.getData());

        for (int i = 0; i < 12; ++i)
            bytes[random() % damaged.getSize()] = (uint8_t) random();

        if (round % 10 == 0)
            damaged.setSize (random() % damaged.getSize());

        ASSERT_TRUE (file.getFile().replaceWithData (damaged.getData(), damaged.getSize()));

        if (const auto typeface = Tarvel::CffFileTypeface::open (file.getFile(), 0, nullptr))
            for (const auto c : juce::String ("AVATAR Tonmere 0123 \xc3\x81"))
                glyphOf (*typeface, c);
    }
}
