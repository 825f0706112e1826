#pragma once

#include <juce_core/juce_core.h>

/** Writes a system version property list as the system ships it, holding productVersion
    under "ProductVersion", or no such key when productVersion is empty. */
void writeVersionList (const juce::File& file, const juce::String& productVersion);
