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
    tag closed itself with "/>". Adds to equalSigns the '=' outside quotes: the parser reads no
    attribute without one. */
bool skipStartTag (Cursor& cursor, int& equalSigns)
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
        else if (c == '=')
        {
            ++equalSigns;
        }
        else if (c == '>')
        {
            return previous == '/';
        }

        previous = c;
    }

    return false;
}

/** Moves past a document type declaration the way the framework's parser reads it: to the
    '>' that balances every '<' inside it. */
void skipDocumentType (Cursor& cursor)
{
    for (int open = 1; open > 0 && ! cursor.isEmpty();)
    {
        const auto c = cursor.getAndAdvance();
        open += c == '<' ? 1 : (c == '>' ? -1 : 0);
    }
}
} // namespace

bool XmlNestingLimit::isWithin (const juce::String& text, int maxDepth, int maxNames)
{
    int depth = 0, names = 0;

    for (auto cursor = text.getCharPointer(); ! cursor.isEmpty();)
    {
        if (cursor.getAndAdvance() != '<')
            continue;

        // Each construct is skipped to where the framework's parser ends it, so that nothing
        // inside one reads as a tag the parser does not see.
        if (startsWith (cursor, "!--"))
        {
            skipPast (cursor, "-->");
        }
        else if (startsWith (cursor, "![CDATA["))
        {
            skipPast (cursor, "]]>");
        }
        else if (startsWith (cursor, "!DOCTYPE"))
        {
            skipDocumentType (cursor);
        }
        else if (*cursor == '?')
        {
            skipPast (cursor, "?>");
        }
        else if (*cursor == '/')
        {
            // An end tag closes a level; one that closes nothing gives no credit for later ones.
            depth = juce::jmax (0, depth - 1);
            skipPast (cursor, ">");
        }
        else
        {
            // Any other "<!" too: the parser reads it as an element, a level deeper.
            if (++depth > maxDepth)
                return false;

            // Its tag name and every attribute name (none without its '='): each one a name the
            // parser looks up in the framework's pool, whose cost grows with the square of the
            // names it holds.
            auto equalSigns = 0;
            const auto closed = skipStartTag (cursor, equalSigns);
            names += 1 + equalSigns;

            if (names > maxNames)
                return false;

            if (closed)
                --depth;
        }
    }

    return true;
}
