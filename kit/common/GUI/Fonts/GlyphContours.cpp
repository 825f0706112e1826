/*
 * Gathers the segments of a contour and writes them to the path only when it ends, at the next
 * move or at the finish, because only then is it known which line is the last. A move is merely
 * remembered until something is drawn, so a contour without segments leaves nothing in the path.
 */
#include "GlyphContours.h"

namespace Tarvel
{
namespace
{
/** Font units as FreeType's unscaled PostScript outlines give them: scaled to 26.6 with its
    rounding, then truncated, so that fractional charstring values land where FreeType puts them. */
int32_t fontUnits (GlyphContours::Fixed value)
{
    const int64_t magnitude = std::abs ((int64_t) value);
    const auto scaled = (magnitude * 0x400 + 0x8000) >> 16;
    // The shift rounds down, not towards zero: 1.5 becomes 1536 and then 1, but -1.5 becomes -1536
    // and then -2.
    return (int32_t) ((value < 0 ? -scaled : scaled) >> 10);
}
} // namespace

void GlyphContours::moveTo (Point to)
{
    close();
    m_current = to;
    m_moveIsPending = true;
}

void GlyphContours::lineTo (Point to)
{
    if (to == m_current)
        return;

    begin();
    m_segments.push_back ({ false, {}, {}, to });
    m_current = to;
}

void GlyphContours::curveTo (Point first, Point second, Point to)
{
    begin();
    m_segments.push_back ({ true, first, second, to });
    m_current = to;
}

juce::Path GlyphContours::finish()
{
    close();
    return std::move (m_path);
}

void GlyphContours::begin()
{
    if (! m_moveIsPending)
        return;

    m_start = m_current;
    m_moveIsPending = false;
    m_open = true;
}

void GlyphContours::close()
{
    if (! m_open)
        return;

    // An open contour has at least one segment, since begin is followed by adding one, so back()
    // is valid here.
    if (m_current == m_start && ! m_segments.back().curve)
        m_segments.pop_back();

    m_path.startNewSubPath (pointOf (m_start));

    for (const auto& segment : m_segments)
    {
        if (segment.curve)
            m_path.cubicTo (pointOf (segment.first), pointOf (segment.second), pointOf (segment.to));
        else
            m_path.lineTo (pointOf (segment.to));
    }

    m_path.closeSubPath();
    m_segments.clear();
    m_open = false;
    m_moveIsPending = true;
}

juce::Point<float> GlyphContours::pointOf (Point p) const
{
    return { m_scale * (float) fontUnits (p.x), -m_scale * (float) fontUnits (p.y) };
}

} // namespace Tarvel
