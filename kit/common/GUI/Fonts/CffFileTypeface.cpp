/*
 * Turns one face of a font file into a JUCE typeface that gains glyphs as characters are asked
 * for. Opening collects the face's tables and gives up with null on a face it cannot serve. Later
 * each character goes through the character map to a glyph number, then through the outlines to a
 * path, in units where ascender to descender is 1. A glyph that cannot be drawn is copied from the
 * fallback typeface.
 */
#include "CffFileTypeface.h"

namespace Tarvel
{

juce::Typeface::Ptr CffFileTypeface::open (const juce::File& file, int faceIndex, Fallback fallback)
{
    auto reader = FontFileReader::open (file);
    auto face = reader != nullptr ? SfntFace::read (*reader, faceIndex) : std::nullopt;

    if (! face.has_value() || ! face->hasPostScriptOutlines() || face->find ("kern").has_value())
        return nullptr;

    const auto table = face->find ("CFF ");
    auto characters = CharacterMap::read (*reader, *face);
    auto outlines = table.has_value() ? CffOutlines::read (*reader, *table) : std::nullopt;

    if (! characters.has_value() || ! outlines.has_value())
        return nullptr;

    // The map and the outlines keep a plain pointer to the reader. Moving the unique_ptr leaves
    // the reader itself where it is, so those pointers stay good.
    return new CffFileTypeface (std::move (reader), std::move (*face), std::move (*characters),
                                std::move (*outlines), std::move (fallback));
}

CffFileTypeface::CffFileTypeface (std::unique_ptr<FontFileReader> file, SfntFace face, CharacterMap characters,
                                  CffOutlines outlines, Fallback fallback)
    : m_file (std::move (file)),
      m_face (std::move (face)),
      m_characters (std::move (characters)),
      m_outlines (std::move (outlines)),
      m_openFallback (std::move (fallback))
{
    const auto names = m_face.names();
    setCharacteristics (names.family, names.style,
                        (float) m_face.ascender() / (float) (m_face.ascender() - m_face.descender()), L' ');
}

float CffFileTypeface::unitsToHeight() const noexcept
{
    // The descender is negative below the baseline: 880 and -120 give a height of 1000, so one
    // unit is 0.001.
    return 1.0f / (float) (m_face.ascender() - m_face.descender());
}

bool CffFileTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    auto glyph = m_characters.glyphFor ((uint32_t) character);

    if (glyph >= m_outlines.glyphCount())
        glyph = 0;  // the missing glyph, as FreeType gives it

    const auto scale = unitsToHeight();
    const auto shape = m_outlines.outline (glyph, scale);

    if (! shape.has_value())
        return copyFromFallback (character);

    addGlyph (character, *shape, (float) m_face.advance (glyph) * scale);
    return true;
}

bool CffFileTypeface::copyFromFallback (juce::juce_wchar character)
{
    // The function is emptied before it is called, so the fallback is opened once at most, even if
    // it gives null.
    if (m_fallback == nullptr && m_openFallback != nullptr)
        m_fallback = std::exchange (m_openFallback, nullptr)();

    if (m_fallback == nullptr)
        return false;

    juce::Array<int> numbers;
    juce::Array<float> offsets;
    m_fallback->getGlyphPositions (juce::String::charToString (character), numbers, offsets);

    juce::Path shape;

    if (numbers.isEmpty() || ! m_fallback->getOutlineForGlyph (numbers.getFirst(), shape))
        return false;

    // The offsets start with 0 for the first glyph, so the second one is its advance.
    addGlyph (character, shape, offsets[1]);
    return true;
}

} // namespace Tarvel
