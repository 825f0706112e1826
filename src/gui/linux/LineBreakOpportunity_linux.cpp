/*
 * Decides whether a line may break between two neighbouring characters. Whitespace is settled
 * first, without any library; other pairs are judged by the Unicode break classes that Gio's
 * breakType reports, sorted by the two helpers here.
 */
#include "LineBreakOpportunity.h"
#include "Gio.h"

namespace TonmereSetup
{
namespace
{
// The classes of characters between which lines break freely.
bool breaksAround (GUnicodeBreakType type)
{
    switch (type)
    {
        case G_UNICODE_BREAK_IDEOGRAPHIC:
        case G_UNICODE_BREAK_HANGUL_L_JAMO:
        case G_UNICODE_BREAK_HANGUL_V_JAMO:
        case G_UNICODE_BREAK_HANGUL_T_JAMO:
        case G_UNICODE_BREAK_HANGUL_LV_SYLLABLE:
        case G_UNICODE_BREAK_HANGUL_LVT_SYLLABLE:
            return true;
        default:
            return false;
    }
}

// Small kana and the length mark are kept off a line's start too, as Japanese text usually does.
bool neverStartsLine (GUnicodeBreakType type)
{
    switch (type)
    {
        case G_UNICODE_BREAK_CLOSE_PUNCTUATION:
        case G_UNICODE_BREAK_CLOSE_PARANTHESIS:
        case G_UNICODE_BREAK_EXCLAMATION:
        case G_UNICODE_BREAK_INFIX_SEPARATOR:
        case G_UNICODE_BREAK_NON_STARTER:
        case G_UNICODE_BREAK_CONDITIONAL_JAPANESE_STARTER:
            return true;
        default:
            return false;
    }
}
} // namespace

bool mayBreakBetween (juce::juce_wchar before, juce::juce_wchar after)
{
    // Tested before the other side, so within a run of spaces the break comes only after the last
    // one.
    if (juce::CharacterFunctions::isWhitespace (after))
        return false;

    if (juce::CharacterFunctions::isWhitespace (before))
        return true;

    const auto* gio = Gio::load();

    // Without the library no classes are known, so lines break at whitespace only.
    if (gio == nullptr)
        return false;

    const auto typeBefore = gio->breakType ((gunichar) before);
    const auto typeAfter = gio->breakType ((gunichar) after);

    // One freely breaking side is enough: a Latin letter before an ideograph may break, an
    // ideograph before a closing bracket may not.
    return (breaksAround (typeBefore) || breaksAround (typeAfter))
        && ! neverStartsLine (typeAfter) && typeBefore != G_UNICODE_BREAK_OPEN_PUNCTUATION;
}

} // namespace TonmereSetup
