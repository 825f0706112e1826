#include "LineBreakOpportunity.h"

#include <windows.h>

#include <usp10.h>

namespace TonmereSetup
{
bool mayBreakBetween (juce::juce_wchar before, juce::juce_wchar after)
{
    if (juce::CharacterFunctions::isWhitespace (after))
        return false;

    if (juce::CharacterFunctions::isWhitespace (before))
        return true;

    // Uniscribe's line-breaking rules for the pair, in the script of the character after it,
    // which decides whether a line may start there (ideographs, kana and Hangul break freely;
    // closing punctuation and small kana never start a line).
    juce::String pair;
    pair << before << after;
    const auto* text = reinterpret_cast<const WCHAR*> (pair.toUTF16().getAddress());
    const auto length = (int) pair.toUTF16().sizeInBytes() / (int) sizeof (WCHAR) - 1;
    const auto afterStart = length - (after > 0xffff ? 2 : 1);

    SCRIPT_ITEM items[3] {};
    int itemCount = 0;

    if (FAILED (ScriptItemize (text, length, 2, nullptr, nullptr, items, &itemCount)) || itemCount < 1)
        return false;

    const auto& analysis = items[itemCount - 1].a;
    SCRIPT_LOGATTR attributes[4] {};

    if (FAILED (ScriptBreak (text, length, &analysis, attributes)))
        return false;

    return attributes[afterStart].fSoftBreak != 0;
}

} // namespace TonmereSetup
