#pragma once

#include <juce_core/juce_core.h>

/** JUCE's XML parser recurses once per element level, so a deeply nested document can
    exhaust the stack; and it puts every element and attribute name into the framework's string
    pool, a sorted array whose insertions make many distinct names cost time with the square of
    their number (300,000 of them take minutes). This scan bounds the nesting, and the elements
    and attributes, before the text is handed to the parser, in one pass over it. */
class XmlNestingLimit
{
public:
    /** Deeper than any real resource, far below what the parser's recursion can survive. */
    static constexpr int maximumDepth = 256;

    /** Elements and attributes together: a shipped table has some sixty; the parser takes a few
        milliseconds for this many, however distinct their names. */
    static constexpr int maximumNames = 2048;

    /** True when no element of text is nested deeper than maxDepth, as the framework's parser
        would nest it: comments, CDATA sections, processing instructions and a document type
        declaration end where the parser ends them. Where text is not well-formed, the count
        errs on the deep side. False too when the text holds more than maxNames elements and
        attributes together (an upper bound: every start tag, and every '=' outside quotes in
        one). */
    static bool isWithin (const juce::String& text, int maxDepth = maximumDepth, int maxNames = maximumNames);

private:
    XmlNestingLimit() = delete;
};
