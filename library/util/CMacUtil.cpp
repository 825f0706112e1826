#include "CMacUtil.h"

#include <optional>
#include <string_view>

namespace
{
/** The text following the "ProductVersion" key of an XML property list whose top level
    is a dictionary; nothing when the file, the key or a text value is missing. */
std::optional<juce::String> readProductVersion (const juce::File& propertyList)
{
    const auto plist = juce::XmlDocument::parse (propertyList);

    if (plist == nullptr || ! plist->hasTagName ("plist"))
        return std::nullopt;

    const auto* dictionary = plist->getFirstChildElement();

    if (dictionary == nullptr || ! dictionary->hasTagName ("dict"))
        return std::nullopt;

    for (const auto* entry : dictionary->getChildWithTagNameIterator ("key"))
    {
        if (entry->getAllSubText() == "ProductVersion")
        {
            const auto* value = entry->getNextElement();

            if (value == nullptr || ! value->hasTagName ("string"))
                return std::nullopt;

            return value->getAllSubText();
        }
    }

    return std::nullopt;
}

/** 10.9.0 becomes 10.9 and 10.0.0 becomes 10, so that texts of different lengths name
    the same version alike. */
juce::String withoutTrailingZeroParts (juce::String version)
{
    while (version.endsWith (".0"))
        version = version.dropLastCharacters (2);

    return version;
}

bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

/** Takes the run of digits at text, leading zeros dropped, and moves text past it. */
std::string_view takeNumber (const char*& text)
{
    while (text[0] == '0' && isDigit (text[1]))
        ++text;

    const auto* start = text;

    while (isDigit (*text))
        ++text;

    return { start, static_cast<size_t> (text - start) };
}

/** Orders digit runs by value without converting them, so no run is too long. */
int compareNumbers (std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;

    return a.compare (b);
}

/** Orders two texts character by character, except that runs of digits compare by their
    numeric value: 10.10 comes after 10.9. A text that runs out first is the smaller. */
int compareNumericAware (const char* a, const char* b)
{
    while (*a != 0 && *b != 0)
    {
        if (isDigit (*a) && isDigit (*b))
        {
            if (const auto order = compareNumbers (takeNumber (a), takeNumber (b)); order != 0)
                return order;
        }
        else if (*a != *b)
        {
            return static_cast<unsigned char> (*a) < static_cast<unsigned char> (*b) ? -1 : 1;
        }
        else
        {
            ++a;
            ++b;
        }
    }

    return (*a != 0 ? 1 : 0) - (*b != 0 ? 1 : 0);
}
}

bool CMacUtil::greaterThanOrEqualMajorVersion (int major, int minor, int patch, const juce::File& versionPropertyList)
{
    const auto systemVersion = readProductVersion (versionPropertyList);

    // A system that does not tell its version is taken to be new enough.
    if (! systemVersion.has_value())
        return true;

    const auto required = withoutTrailingZeroParts (juce::String::formatted ("%d.%d.%d", major, minor, patch));

    return compareNumericAware (withoutTrailingZeroParts (*systemVersion).toRawUTF8(), required.toRawUTF8()) >= 0;
}
