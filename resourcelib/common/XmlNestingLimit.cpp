#include "XmlNestingLimit.h"

namespace
{
using Cursor = juce::String::CharPointerType;

/** Moves past the next occurrence of terminator (or to the end of the text). */
void skipPast (Cursor& cursor, const char* terminator)
{
    const auto found = cursor.indexOf (juce::CharPointer_ASCII (terminator));

    if (found < 0)
        cursor = cursor.findTerminatingNull();
    else
        cursor += found + (int) strlen (terminator);
}

bool startsWith (Cursor cursor, const char* prefix)
{
    return cursor.compareUpTo (juce::CharPointer_ASCII (prefix), (int) strlen (prefix)) == 0;
}

/** Moves past the '>' closing a start tag, honouring quoted attribute values; true when the
    tag closed itself with "/>". */
bool skipStartTag (Cursor& cursor)
{
    juce::juce_wchar quote = 0, previous = 0;

    while (! cursor.isEmpty())
    {
        const auto c = cursor.getAndAdvance();

        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
        {
            quote = c;
        }
        else if (c == '>')
        {
            return previous == '/';
        }

        previous = c;
    }

    return false;
}
} // namespace

bool XmlNestingLimit::isWithin (const juce::String& text, int maxDepth)
{
    int depth = 0;

    for (auto cursor = text.getCharPointer(); ! cursor.isEmpty();)
    {
        if (cursor.getAndAdvance() != '<')
            continue;

        if (startsWith (cursor, "!--"))
        {
            skipPast (cursor, "-->");
        }
        else if (startsWith (cursor, "![CDATA["))
        {
            skipPast (cursor, "]]>");
        }
        else if (*cursor == '?' || *cursor == '!' || *cursor == '/')
        {
            // Declarations, processing instructions and end tags are each skipped to their
            // first '>', so a DOCTYPE's internal subset is read declaration by declaration;
            // only an end tag changes the depth, closing a level.
            if (*cursor == '/')
                --depth;

            skipPast (cursor, ">");
        }
        else
        {
            if (++depth > maxDepth)
                return false;

            if (skipStartTag (cursor))
                --depth;
        }
    }

    return true;
}
