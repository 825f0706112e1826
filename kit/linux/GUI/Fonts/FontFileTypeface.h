#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

struct FT_FaceRec_;

namespace Tarvel
{

/** One face of a font file, read by FreeType straight from the file as glyphs are needed.

    The file is never read whole nor mapped: a face of a 20 MB collection costs only the
    tables and glyphs that are used. Glyph outlines, advances and kerning are those the framework's own
    FreeType typeface gives for the same face, so text looks the same. */
class FontFileTypeface : public juce::CustomTypeface
{
public:
    /** Face faceIndex of file (collections hold several); null when FreeType cannot open it. */
    static juce::Typeface::Ptr open (const juce::File& file, int faceIndex);

    ~FontFileTypeface() override;

protected:
    bool loadGlyphIfPossible (juce::juce_wchar) override;

private:
    class Library;
    class Stream;

    FontFileTypeface (std::shared_ptr<Library>, std::unique_ptr<Stream>, FT_FaceRec_*);

    float unitsToHeight() const noexcept;
    void addKerningAfter (juce::juce_wchar, unsigned int glyphIndex);

    std::shared_ptr<Library> m_library;
    std::unique_ptr<Stream> m_stream;  // read by the face until it is done
    FT_FaceRec_* m_face;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FontFileTypeface)
};

} // namespace Tarvel
