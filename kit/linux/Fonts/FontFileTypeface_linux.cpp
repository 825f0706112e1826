#include "FontFileTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H

namespace Tarvel
{

/** FreeType's library handle, shared by every face opened from it and released after the last. */
class FontFileTypeface::Library
{
public:
    static std::shared_ptr<Library> get()
    {
        static const auto shared = std::make_shared<Library>();
        return shared->m_library != nullptr ? shared : nullptr;
    }

    Library()
    {
        if (FT_Init_FreeType (&m_library) != 0)
            m_library = nullptr;
    }

    ~Library()
    {
        if (m_library != nullptr)
            FT_Done_FreeType (m_library);
    }

    FT_Library handle() const noexcept { return m_library; }

private:
    FT_Library m_library = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Library)
};

namespace
{
/** Walks a FreeType outline into a path scaled to a font height of 1, the way the framework's
    own FreeType typeface does, so that both draw identical pixels. */
class OutlineWalker
{
public:
    OutlineWalker (const FT_Outline& outline, float scale)
        : m_outline (outline), m_scale (scale)
    {
    }

    bool walk (juce::Path& path) const
    {
        for (int contour = 0, start = 0; contour < m_outline.n_contours; ++contour)
        {
            const int end = m_outline.contours[contour];

            if (! walkContour (path, start, end))
                return false;

            path.closeSubPath();
            start = end + 1;
        }

        return true;
    }

private:
    juce::Point<float> point (int index) const
    {
        return { m_scale * (float) m_outline.points[index].x, -m_scale * (float) m_outline.points[index].y };
    }

    int tag (int index) const { return FT_CURVE_TAG (m_outline.tags[index]); }

    static juce::Point<float> midpoint (juce::Point<float> a, juce::Point<float> b)
    {
        return { (a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f };
    }

    /** A contour that begins off the curve starts at its last point, or half-way to it. */
    juce::Point<float> contourStart (int start, int end) const
    {
        if (tag (start) != FT_CURVE_TAG_CONIC)
            return point (start);

        return tag (end) == FT_CURVE_TAG_ON ? point (end) : midpoint (point (start), point (end));
    }

    bool walkContour (juce::Path& path, int start, int end) const
    {
        path.startNewSubPath (contourStart (start, end));

        for (int p = start; p <= end; ++p)
        {
            if (tag (p) == FT_CURVE_TAG_ON)
            {
                if (p != start)
                    path.lineTo (point (p));
            }
            else if (tag (p) == FT_CURVE_TAG_CONIC)
            {
                const int next = p == end ? start : p + 1;

                if (tag (next) == FT_CURVE_TAG_CONIC)
                {
                    path.quadraticTo (point (p), midpoint (point (p), point (next)));
                }
                else
                {
                    path.quadraticTo (point (p), point (next));
                    ++p;
                }
            }
            else
            {
                const int next = p + 1;
                const int after = p == end - 1 ? start : p + 2;

                if (p >= end || tag (next) != FT_CURVE_TAG_CUBIC || tag (after) != FT_CURVE_TAG_ON)
                    return false;

                path.cubicTo (point (p), point (next), point (after));
                p += 2;
            }
        }

        return true;
    }

    const FT_Outline& m_outline;
    const float m_scale;
};

/** How tall a Latin capital is against the font height in Helvetica and its metric clones,
    which the launcher's Latin text is set in: their ascent plus descent is their em. */
constexpr float latinCapitalHeight = 0.729f;

/** A full ideograph, boxed from top to bottom, whose height lies in the middle of the common
    ideographs' heights in every CJK face measured (Noto Sans CJK, IPAPGothic, WenQuanYi). */
constexpr FT_ULong referenceIdeograph = 0x56FD;

/** The faces measured need size factors from 0.85 to 1.25. A face that asks for more has a
    reference ideograph unlike its other glyphs (a user's own font may hold anything) and would
    draw every text as a solid bar or as dust: it gets the nearer bound. */
constexpr float smallestSizeFactor = 2.0f / 3.0f;
constexpr float largestSizeFactor = 1.5f;

/** Where a face's ascender does not lie above its descender, the em square stands in, with
    the baseline where most faces set it. */
constexpr float usualAscent = 0.8f;

/** The height of the character's outline in font units; 0 when the face has no glyph for it. */
FT_Pos outlineHeight (FT_Face face, FT_ULong character)
{
    const auto glyphIndex = FT_Get_Char_Index (face, character);
    FT_BBox box {};

    if (glyphIndex == 0 || FT_Load_Glyph (face, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0
        || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || FT_Outline_Get_BBox (&face->glyph->outline, &box) != 0)
        return 0;

    return box.yMax - box.yMin;
}

/** Whether the face's ascender lies above its descender, so that they enclose a height. */
bool hasLineHeight (FT_Face face)
{
    return face->ascender > face->descender;
}

/** The font units that the framework's font height stands for: ascent plus descent, the
    framework's own measure, or the em where they enclose no height. Never 0. */
float heightInUnits (FT_Face face)
{
    if (hasLineHeight (face))
        return (float) (face->ascender - face->descender);

    return (float) juce::jmax<FT_UShort> (face->units_per_EM, 1);
}

/** The part of the font height above the baseline. */
float ascentOf (FT_Face face)
{
    return hasLineHeight (face) ? juce::jlimit (0.0f, 1.0f, (float) face->ascender / heightInUnits (face)) : usualAscent;
}

/** The framework sizes a face by its ascent plus descent, which CJK faces set far from their
    glyphs (Noto Sans CJK at 1.45 em, IPAPGothic at 1 em), so at one font height their text
    would be a fifth smaller or larger than Latin text. Matching a measured ideograph to a Latin
    capital sizes every such face by what the eye compares, whatever its metrics, with no table
    of faces; em-based sizing would still leave the faces' own design differences. A face
    without ideographs keeps the framework's size. */
float sizeFactorOf (FT_Face face)
{
    const auto ideograph = outlineHeight (face, referenceIdeograph);

    if (ideograph <= 0)
        return 1.0f;

    return juce::jlimit (smallestSizeFactor, largestSizeFactor, latinCapitalHeight * heightInUnits (face) / (float) ideograph);
}
} // namespace

juce::Typeface::Ptr FontFileTypeface::open (const juce::File& file, int faceIndex)
{
    auto library = Library::get();
    FT_Face face = nullptr;

    // By path, FreeType maps the file and reads its tables in place: clean file pages shared
    // with every other program, where a stream of our own would make it copy them to the heap.
    if (library == nullptr || faceIndex < 0
        || FT_New_Face (library->handle(), file.getFullPathName().toRawUTF8(), faceIndex, &face) != 0)
        return nullptr;

    if (FT_Select_Charmap (face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
        FT_Set_Charmap (face, face->charmaps[0]);

    return new FontFileTypeface (std::move (library), face);
}

FontFileTypeface::FontFileTypeface (std::shared_ptr<Library> library, FT_FaceRec_* face)
    : m_library (std::move (library)), m_face (face), m_sizeFactor (sizeFactorOf (face))
{
    setCharacteristics (face->family_name, face->style_name, ascentOf (face), L' ');
}

FontFileTypeface::~FontFileTypeface()
{
    FT_Done_Face (m_face);
}

juce::EdgeTable* FontFileTypeface::getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                                        float fontHeight)
{
    auto* table = juce::CustomTypeface::getEdgeTableForGlyph (glyphNumber, transform, fontHeight);

    if (table != nullptr)
        table->optimiseTable();

    return table;
}

float FontFileTypeface::unitsToHeight() const noexcept
{
    return m_sizeFactor / heightInUnits (m_face);
}

bool FontFileTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    const auto glyphIndex = FT_Get_Char_Index (m_face, (FT_ULong) character);
    constexpr auto unscaledOutline = FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING;

    if (FT_Load_Glyph (m_face, glyphIndex, unscaledOutline) != 0 || m_face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;

    const auto scale = unitsToHeight();
    juce::Path shape;

    if (! OutlineWalker (m_face->glyph->outline, scale).walk (shape))
        return false;

    addGlyph (character, shape, (float) m_face->glyph->metrics.horiAdvance * scale);

    if (FT_HAS_KERNING (m_face))
        addKerningAfter (character, glyphIndex);

    return true;
}

void FontFileTypeface::addKerningAfter (juce::juce_wchar character, unsigned int glyphIndex)
{
    const auto height = heightInUnits (m_face);
    FT_UInt rightGlyph = 0;

    for (auto right = FT_Get_First_Char (m_face, &rightGlyph); rightGlyph != 0;
         right = FT_Get_Next_Char (m_face, right, &rightGlyph))
    {
        FT_Vector kerning {};

        // The framework's own arithmetic, then the size factor: Latin faces keep its very pixels.
        if (FT_Get_Kerning (m_face, glyphIndex, rightGlyph, FT_KERNING_UNSCALED, &kerning) == 0 && kerning.x != 0)
            addKerningPair (character, (juce::juce_wchar) right, (float) kerning.x / height * m_sizeFactor);
    }
}

} // namespace Tarvel
