#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** Paths as the system gives them (any bytes) turned into text for a report. */
class ReportText
{
public:
    /** Safe to print on a terminal and unambiguous: control characters, bytes that are not
        UTF-8 text and the backslash itself become backslash escapes ("\x1b", "\xff", "\\"). */
    static juce::String forTerminal (const std::string& bytes);

    /** For readers of text: each byte that is not UTF-8 text becomes U+FFFD. */
    static juce::String withReplacements (const std::string& bytes);

private:
    ReportText() = delete;
};
