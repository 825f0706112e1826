/*
 * Interprets a glyph's charstring byte by byte and turns its operators into the moves, lines and
 * curves of a path. Numbers go onto an operand stack; an operator takes its operands from there,
 * draws relative to the current point and usually leaves the stack empty. Subroutines run through
 * the same loop by recursion and share the stack, the stem count and the operation budget. A
 * failure at any depth travels back up to run(), which then returns nothing and drops what was
 * drawn so far.
 */
#include "Type2Charstring.h"

#include "ByteView.h"
#include "GlyphContours.h"

namespace Tarvel
{
namespace
{
using Fixed = GlyphContours::Fixed;
using Point = GlyphContours::Point;

// Pushing a number beyond this count fails the glyph.
constexpr size_t maximumOperands = 48;
// The charstring itself runs at depth 0, so ten nested calls work and the eleventh fails.
constexpr int maximumSubroutineDepth = 10;
constexpr int maximumOperations = 1 << 16;  // subroutines may call each other many times over

// Goes through unsigned arithmetic because a damaged font may overflow the sum: unsigned values
// wrap, while signed overflow is undefined.
Fixed add (Fixed a, Fixed b) { return (Fixed) ((uint32_t) a + (uint32_t) b); }
Fixed negate (Fixed a) { return (Fixed) (0u - (uint32_t) a); }

/** Runs one charstring and the subroutines it calls. */
class Interpreter
{
public:
    Interpreter (const Type2Charstring::Subroutines& subroutines, float scale)
        : m_subroutines (subroutines), m_contours (scale)
    {
    }

    // Good for one charstring only, because the stack, the counters and the flags are not reset. A
    // charstring that stops without endchar gives nothing, even when each operator in it was
    // valid.
    std::optional<juce::Path> run (const std::vector<uint8_t>& charstring)
    {
        if (! execute (charstring, 0) || ! m_ended)
            return std::nullopt;

        return m_contours.finish();
    }

private:
    enum class Step { next, returned, ended, failed };

    // True means that this piece of code came to an orderly stop, by return, by endchar or by
    // running out of bytes; m_ended tells the caller whether it was endchar.
    bool execute (const std::vector<uint8_t>& code, int depth)
    {
        if (depth > maximumSubroutineDepth)
            return false;

        const ByteView view (code);

        for (size_t at = 0; at < view.size();)
        {
            // Numbers count as well as operators, and the counter spans all nested calls. The
            // depth limit alone would not bound the work, as each level may call many subroutines.
            if (++m_operations > maximumOperations)
                return false;

            const auto step = stepAt (view, at, depth);

            if (step == Step::failed)
                return false;

            if (step == Step::returned)
                return true;

            if (step == Step::ended)
            {
                m_ended = true;
                return true;
            }
        }

        return true;  // a subroutine may end without a return
    }

    // Takes at by reference and moves it past what it has read, including the mask bytes that
    // follow some operators.
    Step stepAt (const ByteView& code, size_t& at, int depth)
    {
        const auto byte = code.u8 (at);

        if (byte == 28 || byte >= 32)
            return pushOperand (code, at) ? Step::next : Step::failed;

        ++at;

        // A two-byte operator cut off after its first byte becomes 0xFF, which escaped() rejects.
        if (byte == 12)
            return escaped (code.holds (at, 1) ? code.u8 (at++) : 0xFF);

        return operate (byte, code, at, depth);
    }

    // Values are 16.16 fixed point. Byte 139 stands for 0 and byte 100 for -39; the pair 247, 0
    // gives 108, the pair 250, 255 gives 1131, and 251, 0 gives -108. The five-byte form already
    // holds a 16.16 value, so it is not multiplied.
    bool pushOperand (const ByteView& code, size_t& at)
    {
        const auto byte = code.u8 (at);
        Fixed value = 0;
        size_t length = 1;

        if (byte == 28)
            value = (Fixed) code.s16 (at + 1) * 65536, length = 3;
        else if (byte <= 246)
            value = ((Fixed) byte - 139) * 65536;
        else if (byte <= 250)
            value = (((Fixed) byte - 247) * 256 + code.u8 (at + 1) + 108) * 65536, length = 2;
        else if (byte <= 254)
            value = (-((Fixed) byte - 251) * 256 - code.u8 (at + 1) - 108) * 65536, length = 2;
        else
            value = (Fixed) code.u32 (at + 1), length = 5;

        if (! code.holds (at, length) || m_stack.size() >= maximumOperands)
            return false;

        m_stack.push_back (value);
        at += length;
        return true;
    }

    /** The first stack-clearing operator may carry the advance width first; it is dropped,
        since the advance comes from the font's metrics table. */
    void dropWidth (bool hasExtraOperand)
    {
        if (! m_widthSeen && hasExtraOperand && ! m_stack.empty())
            m_stack.erase (m_stack.begin());

        // Set even when no width was found, so that a surplus operand on a later move is an error
        // and not taken for a width.
        m_widthSeen = true;
    }

    // Each stem is a pair of operands, so an odd count means that a width comes first: 5 operands
    // are a width and 2 stems. The stems are only counted, not drawn, since the mask operators
    // need their number.
    void addStems()
    {
        dropWidth (m_stack.size() % 2 == 1);
        m_stems += (int) (m_stack.size() / 2);
        m_stack.clear();
    }

    Point relative (Point from, Fixed dx, Fixed dy) const { return { add (from.x, dx), add (from.y, dy) }; }

    void rlineTo (Fixed dx, Fixed dy) { m_contours.lineTo (relative (m_contours.current(), dx, dy)); }

    // Each pair is measured from the point before it, not from the start of the curve.
    void rcurveTo (Fixed dx1, Fixed dy1, Fixed dx2, Fixed dy2, Fixed dx3, Fixed dy3)
    {
        const auto first = relative (m_contours.current(), dx1, dy1);
        const auto second = relative (first, dx2, dy2);
        m_contours.curveTo (first, second, relative (second, dx3, dy3));
    }

    Step operate (uint8_t op, const ByteView& code, size_t& at, int depth)
    {
        auto& s = m_stack;

        switch (op)
        {
            case 1: case 3: case 18: case 23:  // hstem, vstem, hstemhm, vstemhm
                addStems();
                return Step::next;

            case 19: case 20:  // hintmask, cntrmask: stems given before them count too
                addStems();
                // The mask has one bit per stem, rounded up to whole bytes: 8 stems take 1 byte, 9
                // take 2. A wrong stem count would make mask bytes run as operators.
                at += (size_t) (m_stems + 7) / 8;
                return at <= code.size() ? Step::next : Step::failed;

            case 21:  // rmoveto
                // Two operands are the move itself; a third one, on the first such operator, is
                // the width.
                dropWidth (s.size() > 2);
                return move (s.size() == 2 ? s[0] : 0, s.size() == 2 ? s[1] : 0, s.size() == 2);

            case 22:  // hmoveto
                dropWidth (s.size() > 1);
                return move (s.empty() ? 0 : s[0], 0, s.size() == 1);

            case 4:  // vmoveto
                dropWidth (s.size() > 1);
                return move (0, s.empty() ? 0 : s[0], s.size() == 1);

            case 5:  // rlineto
                for (size_t i = 0; i + 1 < s.size(); i += 2)
                    rlineTo (s[i], s[i + 1]);
                return cleared (s.size() % 2 == 0 && ! s.empty());

            case 6: case 7:  // hlineto, vlineto: alternating directions
                // hlineto with 10, 20, 30 draws 10 across, 20 along y and 30 across; vlineto
                // starts along y.
                for (size_t i = 0; i < s.size(); ++i)
                    ((i % 2 == 0) == (op == 6)) ? rlineTo (s[i], 0) : rlineTo (0, s[i]);
                return cleared (! s.empty());

            case 8:  // rrcurveto
                for (size_t i = 0; i + 5 < s.size(); i += 6)
                    rcurveTo (s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
                return cleared (s.size() % 6 == 0 && ! s.empty());

            case 24:  // rcurveline
            {
                if (s.size() < 8 || (s.size() - 2) % 6 != 0)
                    return Step::failed;

                size_t i = 0;
                // Leaves the last two operands for the line: with 14 operands it draws curves at 0
                // and 6 and stops at 12.
                for (; i + 2 < s.size(); i += 6)
                    rcurveTo (s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
                rlineTo (s[i], s[i + 1]);
                return cleared (true);
            }

            case 25:  // rlinecurve
            {
                if (s.size() < 8 || (s.size() - 6) % 2 != 0)
                    return Step::failed;

                size_t i = 0;
                // Leaves the last six operands for the curve: with 10 operands it draws lines at 0
                // and 2 and stops at 4.
                for (; i + 6 < s.size(); i += 2)
                    rlineTo (s[i], s[i + 1]);
                rcurveTo (s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
                return cleared (true);
            }

            case 26: case 27:  // vvcurveto, hhcurveto
                return sameDirectionCurves (op == 27);

            case 30: case 31:  // vhcurveto, hvcurveto
                return alternatingCurves (op == 31);

            case 10: case 29:  // callsubr, callgsubr
                // Only the subroutine's number is taken off the stack; what lies below it stays as
                // operands for the subroutine.
                return call (op == 29, depth);

            case 11:  // return
                // The stack is left as it is, so the caller can use operands that the subroutine
                // pushed.
                return Step::returned;

            case 14:  // endchar; with four more operands it composes an accented character
                // Without its width, a plain endchar has no operands left. Four remaining ones ask
                // for an accented character, which fails here.
                dropWidth (s.size() == 1 || s.size() == 5);
                return s.empty() ? Step::ended : Step::failed;

            default:
                return Step::failed;
        }
    }

    Step escaped (uint8_t op)
    {
        auto& s = m_stack;

        switch (op)
        {
            case 0:  // dotsection, obsolete
                s.clear();
                return Step::next;

            case 35:  // flex: two curves and a depth
                if (s.size() != 13)
                    return Step::failed;
                // The thirteenth operand, the depth, is not used: the flex is drawn as its two
                // curves whatever its size.
                rcurveTo (s[0], s[1], s[2], s[3], s[4], s[5]);
                rcurveTo (s[6], s[7], s[8], s[9], s[10], s[11]);
                return cleared (true);

            case 34:  // hflex
                if (s.size() != 7)
                    return Step::failed;
                rcurveTo (s[0], 0, s[1], s[2], s[3], 0);
                // Taking back s[2] brings the end of the second curve to the y the first one
                // started from.
                rcurveTo (s[4], 0, s[5], negate (s[2]), s[6], 0);
                return cleared (true);

            case 36:  // hflex1
                if (s.size() != 9)
                    return Step::failed;
                rcurveTo (s[0], s[1], s[2], s[3], s[4], 0);
                // The last y step cancels the three before it, so the flex ends at its starting y.
                rcurveTo (s[5], 0, s[6], s[7], s[8], negate (add (add (s[1], s[3]), s[7])));
                return cleared (true);

            case 37:  // flex1: the last point returns to the start's level on the shorter axis
                return flexOne();

            default:
                return Step::failed;
        }
    }

    Step flexOne()
    {
        auto& s = m_stack;

        if (s.size() != 11)
            return Step::failed;

        Fixed dx = 0, dy = 0;

        for (size_t i = 0; i < 10; i += 2)
            dx = add (dx, s[i]), dy = add (dy, s[i + 1]);

        // Widened to 64 bits because the absolute value of the smallest 32-bit number does not fit
        // in 32 bits. For a sum of 50 and -5 the last operand is an x step and y goes back by 5;
        // equal sums take the other branch.
        const bool horizontal = std::abs ((int64_t) dx) > std::abs ((int64_t) dy);
        rcurveTo (s[0], s[1], s[2], s[3], s[4], s[5]);
        rcurveTo (s[6], s[7], s[8], s[9], horizontal ? s[10] : negate (dx), horizontal ? negate (dy) : s[10]);
        return cleared (true);
    }

    // Each curve starts and ends along the same axis. Only the first can have a sideways step at
    // its start: 9 operands are that step and two curves, and the loop sets side to 0 after the
    // first.
    Step sameDirectionCurves (bool horizontal)
    {
        auto& s = m_stack;
        size_t i = s.size() % 2;  // an odd count starts with a sideways step
        Fixed side = i == 1 ? s[0] : 0;

        if (s.size() < 4 || (s.size() - i) % 4 != 0)
            return Step::failed;

        for (; i + 3 < s.size(); i += 4, side = 0)
        {
            if (horizontal)
                rcurveTo (s[i], side, s[i + 1], s[i + 2], s[i + 3], 0);
            else
                rcurveTo (side, s[i], s[i + 1], s[i + 2], 0, s[i + 3]);
        }

        return cleared (true);
    }

    // A curve that starts along one axis ends along the other, and the next one starts there. Only
    // the final curve can end at a slant, through one extra operand: with 9 operands the second
    // curve, at i = 4, takes s[8].
    Step alternatingCurves (bool horizontal)
    {
        auto& s = m_stack;

        if (s.size() < 4 || (s.size() % 4 != 0 && s.size() % 4 != 1))
            return Step::failed;

        for (size_t i = 0; i + 3 < s.size(); i += 4, horizontal = ! horizontal)
        {
            const Fixed last = i + 5 == s.size() ? s[i + 4] : 0;

            if (horizontal)
                rcurveTo (s[i], 0, s[i + 1], s[i + 2], last, s[i + 3]);
            else
                rcurveTo (0, s[i], s[i + 1], s[i + 2], s[i + 3], last);
        }

        return cleared (true);
    }

    Step move (Fixed dx, Fixed dy, bool wellFormed)
    {
        m_contours.moveTo (relative (m_contours.current(), dx, dy));
        return cleared (wellFormed);
    }

    Step cleared (bool wellFormed)
    {
        m_stack.clear();
        return wellFormed ? Step::next : Step::failed;
    }

    // Subroutine numbers are stored less this bias, so that short operands reach more of them:
    // with 500 subroutines the operand -107 means number 0 and 392 means number 499.
    static int bias (int count) { return count < 1240 ? 107 : count < 33900 ? 1131 : 32768; }

    Step call (bool global, int depth)
    {
        if (m_stack.empty())
            return Step::failed;

        const int count = global ? m_subroutines.globalCount : m_subroutines.localCount;
        const auto& source = global ? m_subroutines.global : m_subroutines.local;
        const int index = (int) (m_stack.back() >> 16) + bias (count);
        m_stack.pop_back();

        if (index < 0 || index >= count || source == nullptr)
            return Step::failed;

        // Holds the subroutine's bytes until the nested execute() is done, which reads them
        // through a view.
        const auto code = source (index);

        if (! code.has_value() || ! execute (*code, depth + 1))
            return Step::failed;

        // An endchar inside a subroutine ends the whole glyph, so each caller must stop too.
        return m_ended ? Step::ended : Step::next;
    }

    // Only a reference: the subroutines must outlive the interpreter.
    const Type2Charstring::Subroutines& m_subroutines;
    GlyphContours m_contours;
    std::vector<Fixed> m_stack;
    int m_stems = 0, m_operations = 0;
    bool m_widthSeen = false, m_ended = false;
};
} // namespace

std::optional<juce::Path> Type2Charstring::outline (const std::vector<uint8_t>& charstring,
                                                    const Subroutines& subroutines, float scale)
{
    return Interpreter (subroutines, scale).run (charstring);
}

} // namespace Tarvel
