#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace TonmereSetup
{

/** The Tessal USB driver package built for a range of systems, and the key of the text that
    tells the user which one is installed. */
struct TessalDriverChoice
{
    /** Below the driver's version folder. */
    const char* packagePath;
    const char* messageKey;
    /** The systems the package is built for, as a person names them. */
    const char* systems;

    /** Every choice, newest systems first. */
    static const std::array<TessalDriverChoice, 3>& all();

    /** The choice for the running system, whose version the property list states. */
    static const TessalDriverChoice& forSystem (const juce::File& versionPropertyList);
};

} // namespace TonmereSetup
