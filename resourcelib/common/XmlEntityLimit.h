#pragma once

#include <juce_core/juce_core.h>

/** JUCE's XML parser expands the entities a document declares in its DOCTYPE recursively and
    without a bound, looking each one up by a scan of the whole declaration list: an entity
    that refers to itself exhausts the stack, and a few nested ones can grow to gigabytes.
    This scan bounds what the parser would expand before the text is handed to it. */
class XmlEntityLimit
{
public:
    /** Characters that all entity references of a document may expand to together; far more
        than a string table's few named words, far less than what could nest the parser's
        recursion into the stack. */
    static constexpr int maximumExpansion = 16384;
    /** Entities inside entities, each level one more recursion of the parser. */
    static constexpr int maximumDepth = 32;
    /** Declarations and references: the parser scans every declaration for every reference. */
    static constexpr int maximumDeclarationTokens = 4096;
    static constexpr int maximumReferences = 4096;

    /** True when text declares no entities, or when its entities form no cycle and stay
        within the bounds above. Parameter entities inside the declarations, which the
        parser substitutes before it looks anything up, are not accepted. */
    static bool isWithin (const juce::String& text);

private:
    XmlEntityLimit() = delete;
};
