#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The localisation folders to try for the user's language preferences, most preferred first.
    Each preference gives language_TERRITORY, then language; the development language "en"
    comes last. */
class PreferredLocalisations
{
public:
    using Lookup = std::function<juce::String (const char* variable)>;

    /** The user's preferences as the system states them: on Linux the locale, in the order
        gettext reads it; on Windows the user's display languages. */
    static juce::StringArray fromEnvironment();

    /** The gettext order: the LANGUAGE list, then the first set of LC_ALL, LC_MESSAGES and LANG. */
    static juce::StringArray fromVariables (const Lookup& lookup);

    /** Windows' order: its list of BCP 47 tags ("ja-JP", "zh-Hant-HK"), most preferred first.
        A Chinese tag in Traditional script ("zh-Hant") leads to the Traditional table. */
    static juce::StringArray fromLanguageTags (const juce::StringArray& tags);

private:
    PreferredLocalisations() = delete;
};
