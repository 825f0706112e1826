#pragma once

#include <juce_core/juce_core.h>

namespace TonmereSetup
{

/** Asks the desktop to open file with the default handler for its type, as a double click
    in the file browser would, and returns without waiting for the handler. False when the
    file does not exist or no handler accepted it. */
bool openWithDefaultHandler (const juce::File& file);

} // namespace TonmereSetup
