#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

namespace Tarvel
{

/** The contours of a PostScript glyph as its charstring draws them, in 16.16 font units,
    turned into a path closed the way FreeType closes them: a closing line is implied, a last
    line that returns to the start is dropped, and lines of no length are left out. */
class GlyphContours
{
public:
    using Fixed = int32_t;  // 16.16, as charstrings count

    struct Point
    {
        Fixed x = 0, y = 0;
        bool operator== (const Point& other) const noexcept { return x == other.x && y == other.y; }
    };

    /** Points become font units times scale, with y pointing down. */
    explicit GlyphContours (float scale) : m_scale (scale) {}

    void moveTo (Point to);
    void lineTo (Point to);
    void curveTo (Point first, Point second, Point to);

    Point current() const noexcept { return m_current; }

    /** The path of every contour drawn, the last one closed. */
    juce::Path finish();

private:
    struct Segment
    {
        bool curve;
        Point first, second, to;
    };

    void begin();
    void close();
    juce::Point<float> pointOf (Point) const;

    const float m_scale;
    juce::Path m_path;
    std::vector<Segment> m_segments;
    Point m_start, m_current;
    bool m_moveIsPending = true, m_open = false;
};

} // namespace Tarvel
