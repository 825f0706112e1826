/*
 * Hands the process's environment variables to fromVariables, which works out the folder order.
 */
#include "PreferredLocalisations.h"

#include <cstdlib>

juce::StringArray PreferredLocalisations::fromEnvironment()
{
    return fromVariables ([] (const char* variable)
    {
        return juce::String::fromUTF8 (std::getenv (variable));
    });
}
