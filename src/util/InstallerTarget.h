#pragma once

#include <juce_core/juce_core.h>

namespace TonmereSetup
{

/** What one install button hands to the desktop, found the way its launch procedure finds it. */
struct InstallerTarget
{
    /** The folder the search chose; the empty file when none was found. */
    juce::File folder;
    /** The package the button opens; the empty file when its folder was not found. */
    juce::File package;
    /** The launch procedure's own presence test: false means its not-found box. */
    bool isPresent = false;
};

} // namespace TonmereSetup
