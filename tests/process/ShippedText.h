#pragma once

#include <juce_core/juce_core.h>

/** Texts of the shipped string tables as a user hears them read: the words in order. Where a
    line breaks is the window's business (a box wraps its text to its width and keeps each line
    together with no-break spaces), so line breaks and runs of spaces of either kind count as
    one space on both sides of a comparison. */
namespace ShippedText
{
/** The text of key in the shipped table of language, its words separated by single spaces. */
juce::String of (const juce::String& language, const char* key);

/** text with every run of white space, line breaks and no-break spaces included, made one space. */
juce::String words (const juce::String& text);
} // namespace ShippedText
