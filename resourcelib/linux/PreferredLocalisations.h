#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The localisation folders to try for the user's locale, in the order gettext reads it:
    the LANGUAGE list, then the first set of LC_ALL, LC_MESSAGES and LANG. Each preference
    gives language_TERRITORY, then language; the development language "en" comes last. */
class PreferredLocalisations
{
public:
    using Lookup = std::function<juce::String (const char* variable)>;

    static juce::StringArray fromEnvironment();
    static juce::StringArray fromVariables (const Lookup& lookup);

private:
    PreferredLocalisations() = delete;
};
