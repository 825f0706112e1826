#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

struct FT_FaceRec_;

namespace Tarvel
{

/** One face of a font file, opened by FreeType by its path and read as glyphs are needed.

    The file is mapped, not copied: a face of a 20 MB collection costs the heap only what
    FreeType keeps for the face and the glyphs loaded. Glyph outlines, advances and kerning are
    those the framework's own FreeType typeface gives for the same face, so text looks the same,
    except that a face with ideographs is scaled to make them as tall as Latin capitals, within
    bounds that keep the text of a face with misleading measurements legible. */
class FontFileTypeface : public juce::CustomTypeface
{
public:
    /** Face faceIndex of file (collections hold several); null when FreeType cannot open it. */
    static juce::Typeface::Ptr open (const juce::File& file, int faceIndex);

    ~FontFileTypeface() override;

    /** The framework's edge table, cut to the edges its rows really hold: the framework's glyph
        cache keeps every table for the run, sized by default for 32 edges a row. */
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform&, float fontHeight) override;

protected:
    bool loadGlyphIfPossible (juce::juce_wchar) override;

private:
    class Library;

    FontFileTypeface (std::shared_ptr<Library>, FT_FaceRec_*);

    float unitsToHeight() const noexcept;
    void addKerningAfter (juce::juce_wchar, unsigned int glyphIndex);

    std::shared_ptr<Library> m_library;
    FT_FaceRec_* m_face;
    const float m_sizeFactor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FontFileTypeface)
};

} // namespace Tarvel
