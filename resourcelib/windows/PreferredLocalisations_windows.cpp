#include "PreferredLocalisations.h"

#include <windows.h>

#include <vector>

juce::StringArray PreferredLocalisations::fromEnvironment()
{
    // The user's display languages, as a list of tags each ended by a NUL, the list by another.
    ULONG count = 0;
    ULONG length = 0;
    juce::StringArray tags;

    if (GetUserPreferredUILanguages (MUI_LANGUAGE_NAME, &count, nullptr, &length) && length > 0)
    {
        std::vector<WCHAR> list (length);

        if (GetUserPreferredUILanguages (MUI_LANGUAGE_NAME, &count, list.data(), &length))
            for (const auto* tag = list.data(); *tag != 0; tag += wcslen (tag) + 1)
                tags.add (juce::String (tag));
    }

    return fromLanguageTags (tags);
}
