#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** Paths as the system gives them (any bytes) turned into text for a report. */
class ReportText
{
public:
    /** How a report marks what it escapes, so that no escape can be read as a path's own text. */
    enum class Notation
    {
        /** "\x1b", "\u009b", "\xff", and "\\" for the backslash itself. */
        backslash,
        /** "<U+001B>", "<U+009B>", "<0xFF>", the backslash as it is: for Windows, where the
            backslash parts a path's names and no name may hold "<". */
        angleBrackets
    };

    /** The notation for paths of the system the launcher runs on. */
    static Notation notationHere();

    /** Safe to print on a terminal and unambiguous: control characters and bytes that are not
        UTF-8 text become escapes in the notation given. */
    static juce::String forTerminal (const std::string& bytes, Notation notation = notationHere());

    /** For readers of text: each byte that is not UTF-8 text becomes U+FFFD. */
    static juce::String withReplacements (const std::string& bytes);

private:
    ReportText() = delete;
};
