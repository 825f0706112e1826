#include "XmlEntityLimit.h"

#include <map>
#include <set>

namespace
{
using Entities = std::map<juce::String, juce::String>;

bool isPredefined (const juce::String& name)
{
    for (auto* predefined : { "amp", "quot", "apos", "lt", "gt" })
        if (name.equalsIgnoreCase (predefined))
            return true;

    return name.startsWithChar ('#');
}

/** Calls found (name, length of "&name;") for every entity reference in text that is not
    predefined, reading a name up to the next ';' as the parser does; stops when found
    answers false, and then answers false itself. */
template <typename Callback>
bool forEachReference (const juce::String& text, Callback&& found)
{
    for (auto cursor = text.getCharPointer();;)
    {
        const auto ampersand = cursor.indexOf ((juce::juce_wchar) '&');

        if (ampersand < 0)
            return true;

        cursor += ampersand + 1;
        const auto semicolon = cursor.indexOf ((juce::juce_wchar) ';');

        if (semicolon < 0)
            return true;

        const juce::String name (cursor, (size_t) semicolon);
        cursor += semicolon + 1;

        if (! isPredefined (name) && ! found (name, semicolon + 2))
            return false;
    }
}

/** The general entities of a DOCTYPE's internal subset, tokenised and looked up the way the
    parser does it; empty when there is none. False when the subset cannot be bounded. */
bool readDeclarations (const juce::String& declaration, Entities& entities)
{
    const auto open = declaration.indexOfChar ('[');
    const auto close = declaration.lastIndexOfChar (']');

    if (open < 0 || close <= open)
        return true;

    juce::StringArray tokens;
    tokens.addTokens (declaration.substring (open + 1, close), true);

    if (tokens.size() > XmlEntityLimit::maximumDeclarationTokens)
        return false;

    for (const auto& token : tokens)
        if (token.startsWithChar ('%') && token.endsWithChar (';'))
            return false;

    // The first declaration of a name is the one the parser finds.
    for (int i = 1; i + 1 < tokens.size(); ++i)
        if (tokens[i - 1].equalsIgnoreCase ("<!entity") && entities.count (tokens[i]) == 0)
            entities[tokens[i]] = tokens[i + 1].trimCharactersAtEnd (">").trim().unquoted();

    return true;
}

/** What each declared entity expands to, in characters; -1 for one that refers to itself
    (through any others), nests too deep or grows too long. */
class ExpandedLengths
{
public:
    explicit ExpandedLengths (const Entities& entities) : m_entities (entities) {}

    bool isDeclared (const juce::String& name) const { return m_entities.count (name) != 0; }

    int of (const juce::String& name) { return expand (name, 1).length; }

private:
    /** An entity's length and how many entities deep it nests, itself included. */
    struct Expansion { int length, levels; };
    static constexpr Expansion unbounded { -1, 0 };

    Expansion expand (const juce::String& name, int depth)
    {
        if (const auto known = m_known.find (name); known != m_known.end())
            return depth - 1 + known->second.levels <= XmlEntityLimit::maximumDepth ? known->second : unbounded;

        if (depth > XmlEntityLimit::maximumDepth || ! m_expanding.insert (name).second)
            return unbounded;

        const auto& value = m_entities.at (name);
        Expansion result { value.length(), 1 };

        const auto bounded = forEachReference (value, [&] (const juce::String& inner, int referenceLength)
        {
            if (! isDeclared (inner))
                return true;

            const auto innerExpansion = expand (inner, depth + 1);
            result.length += innerExpansion.length - referenceLength;
            result.levels = juce::jmax (result.levels, innerExpansion.levels + 1);
            return innerExpansion.length >= 0 && result.length <= XmlEntityLimit::maximumExpansion;
        });

        m_expanding.erase (name);

        if (! bounded)
            return unbounded;

        m_known[name] = result;
        return result;
    }

    const Entities& m_entities;
    std::map<juce::String, Expansion> m_known;
    std::set<juce::String> m_expanding;
};
} // namespace

bool XmlEntityLimit::isWithin (const juce::String& text)
{
    auto cursor = text.getCharPointer();
    const auto doctype = cursor.indexOf (juce::CharPointer_ASCII ("<!DOCTYPE"));

    if (doctype < 0)
        return true;

    // The declaration ends at the '>' that balances its '<', as the parser reads it; one that
    // never ends is a parse error before anything is expanded.
    cursor += doctype + 9;
    const auto declarationStart = cursor;

    for (int depth = 1; depth > 0;)
    {
        if (cursor.isEmpty())
            return true;

        const auto c = cursor.getAndAdvance();
        depth += (c == '<' ? 1 : 0) - (c == '>' ? 1 : 0);
    }

    Entities entities;

    if (! readDeclarations (juce::String (declarationStart, cursor), entities))
        return false;

    ExpandedLengths lengths (entities);
    int references = 0;
    int expansion = 0;

    const auto countReferences = [&references] (const juce::String&, int) { return ++references <= maximumReferences; };

    // Any cycle makes the table broken, used or not.
    for (const auto& entity : entities)
        if (! forEachReference (entity.second, countReferences) || lengths.of (entity.first) < 0)
            return false;

    return forEachReference (juce::String (cursor), [&] (const juce::String& name, int referenceLength)
    {
        if (! countReferences (name, referenceLength))
            return false;

        if (! lengths.isDeclared (name))
            return true;

        const auto length = lengths.of (name);
        expansion += length;
        return length >= 0 && expansion <= maximumExpansion;
    });
}
