/*
 * Weighs the language a string table states against the script its text is written in, and maps a
 * Japanese or other choice to a face name.
 */
#include "TableTypeface.h"

namespace
{
bool isChineseJapaneseOrKorean (const juce::String& language)
{
    return language == "ja" || language == "ko" || language.startsWith ("zh");
}

bool within (juce::juce_wchar c, juce::juce_wchar first, juce::juce_wchar last)
{
    return c >= first && c <= last;
}

/** The language whose script the text's characters belong to, where it needs faces of its own. */
juce::String languageOfScript (const juce::String& text)
{
    auto ideographs = false;

    for (auto c : text)
    {
        // Kana or Hangul settles the answer at once, while ideographs are only remembered, because
        // Japanese text mixes them with kana that may come later.
        if (within (c, 0x3040, 0x30ff) || within (c, 0x31f0, 0x31ff) || within (c, 0xff66, 0xff9f))
            return "ja";

        if (within (c, 0xac00, 0xd7af) || within (c, 0x1100, 0x11ff) || within (c, 0x3130, 0x318f))
            return "ko";

        ideographs = ideographs || within (c, 0x4e00, 0x9fff) || within (c, 0x3400, 0x4dbf);
    }

    return ideographs ? "zh" : "";
}
} // namespace

bool TableTypeface::isJapanese (const juce::String& language)
{
    return language == "ja";
}

juce::String TableTypeface::nameFor (bool japanese)
{
    return japanese ? "Hiragino Maru Gothic Pro" : "Helvetica";
}

juce::String TableTypeface::languageFor (const juce::String& stated, const juce::String& text)
{
    static const juce::StringArray shipped { "en", "de", "fr", "es", "ja", "ko", "zh", "zh_TW" };
    const auto written = languageOfScript (text);

    // Stated "en" with kana text gives "ja", but stated "ja" with ideographs alone stays "ja",
    // although languageOfScript says "zh".
    if (shipped.contains (stated) && (written.isEmpty() || isChineseJapaneseOrKorean (stated)))
        return stated;

    return written;
}
