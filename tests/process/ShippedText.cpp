/*
 * Looks a key up in a language's shipped table and passes its text through words; a table that is
 * missing or does not parse, or an absent key, gives an empty string.
 */
#include "ShippedText.h"

namespace ShippedText
{
juce::String of (const juce::String& language, const char* key)
{
    const auto table = juce::parseXML (juce::File (ORLO_PACKAGE_DIR).getChildFile (language + ".lproj/LocalizableStrings.xml"));
    auto* entry = table != nullptr ? table->getChildByName (key) : nullptr;
    // "##" is the table's line break.
    return entry != nullptr ? words (entry->getStringAttribute ("Text").replace ("##", " ")) : juce::String();
}

juce::String words (const juce::String& text)
{
    return juce::StringArray::fromTokens (text, juce::String (" \t\r\n") + (juce::juce_wchar) 0xa0, {}).joinIntoString (" ");
}
} // namespace ShippedText
