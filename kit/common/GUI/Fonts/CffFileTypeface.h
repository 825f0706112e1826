#pragma once

#include "CffOutlines.h"
#include "CharacterMap.h"
#include "FontFileReader.h"
#include "SfntFace.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace Tarvel
{

/** A face with PostScript outlines (OpenType 'CFF '), read from its file glyph by glyph.

    Opening costs a few small reads whatever the face's size, where FreeType reads and indexes
    every subroutine of the face first (about 2.3 MB and 6 ms for each face of a CJK collection).
    Outlines and advances are FreeType's for the same face, so text looks the same. */
class CffFileTypeface : public juce::CustomTypeface
{
public:
    using Fallback = std::function<juce::Typeface::Ptr()>;

    /** Face faceIndex of file; null when it is not of this kind or holds what only FreeType
        reads here (kerning, a font matrix). A glyph this reader cannot draw comes from
        fallback, opened when first needed. */
    static juce::Typeface::Ptr open (const juce::File& file, int faceIndex, Fallback fallback);

protected:
    bool loadGlyphIfPossible (juce::juce_wchar) override;

private:
    CffFileTypeface (std::unique_ptr<FontFileReader>, SfntFace, CharacterMap, CffOutlines, Fallback);

    float unitsToHeight() const noexcept;
    bool copyFromFallback (juce::juce_wchar);

    std::unique_ptr<FontFileReader> m_file;  // read by the three below
    SfntFace m_face;
    CharacterMap m_characters;
    CffOutlines m_outlines;
    Fallback m_openFallback;
    juce::Typeface::Ptr m_fallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CffFileTypeface)
};

} // namespace Tarvel
