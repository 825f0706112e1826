#include "TableTypeface.h"

bool TableTypeface::isJapanese (const juce::String& language)
{
    return language == "ja";
}

juce::String TableTypeface::nameFor (bool japanese)
{
    return japanese ? "Hiragino Maru Gothic Pro" : "Helvetica";
}
