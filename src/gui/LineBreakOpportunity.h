#pragma once

#include <juce_core/juce_core.h>

namespace TonmereSetup
{

/** Whether a line may break between two neighbouring characters by the Unicode line-breaking
    classes: after spaces, and around the characters of scripts written without spaces
    (ideographs, kana, Hangul), but never before closing punctuation or small kana nor after
    an opening bracket. Where the desktop's Unicode data cannot be loaded, only after spaces. */
bool mayBreakBetween (juce::juce_wchar before, juce::juce_wchar after);

} // namespace TonmereSetup
