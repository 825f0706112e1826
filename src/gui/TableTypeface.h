#pragma once

#include <juce_graphics/juce_graphics.h>

/** The typeface that suits the string table's language: Japanese needs a Japanese face. */
class TableTypeface
{
public:
    /** True when the language, as the table's "Common_Language" states it, is exactly "ja". */
    static bool isJapanese (const juce::String& language);

    static juce::String nameFor (bool japanese);

private:
    TableTypeface() = delete;
};
