#pragma once

#include <juce_core/juce_core.h>

/** JUCE's XML parser recurses once per element level, so a deeply nested document can
    exhaust the stack. This scan bounds the nesting before the text is handed to the parser. */
class XmlNestingLimit
{
public:
    /** Deeper than any real resource, far below what the parser's recursion can survive. */
    static constexpr int maximumDepth = 256;

    /** True when no element of text is nested deeper than maxDepth, as the framework's parser
        would nest it: comments, CDATA sections, processing instructions and a document type
        declaration end where the parser ends them. Where text is not well-formed, the count
        errs on the deep side. */
    static bool isWithin (const juce::String& text, int maxDepth = maximumDepth);

private:
    XmlNestingLimit() = delete;
};
