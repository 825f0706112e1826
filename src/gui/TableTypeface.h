#pragma once

#include <juce_graphics/juce_graphics.h>

/** The typeface that suits the string table's language: Japanese needs a Japanese face. */
class TableTypeface
{
public:
    /** True when the language, as the table's "Common_Language" states it, is exactly "ja". */
    static bool isJapanese (const juce::String& language);

    static juce::String nameFor (bool japanese);

    /** The language to choose faces for: the one the table states where the launcher ships a
        table of it and the text is written in its script; otherwise the language that the
        text's own characters show (kana: Japanese, Hangul: Korean, other ideographs: Chinese),
        or none for other text, for which the platform's default face serves. */
    static juce::String languageFor (const juce::String& stated, const juce::String& text);

private:
    TableTypeface() = delete;
};
