#pragma once

#include <juce_graphics/juce_graphics.h>

/** The typeface that suits the string table's language: Japanese needs a Japanese face. */
class TableTypeface
{
public:
    /** True when the table's "Common_Language" is exactly "ja". */
    static bool isJapanese();

    static juce::String nameFor (bool japanese);

private:
    TableTypeface() = delete;
};
