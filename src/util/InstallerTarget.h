#pragma once

#include "PackageSystem.h"

#include <juce_core/juce_core.h>

namespace TonmereSetup
{

/** What one install button hands over on one kind of system, found the way its launch
    procedure finds it: the package made for that system where the folder holds one, else the
    installer's macOS package. */
struct InstallerTarget
{
    /** The folder the search chose; the empty file when none was found. */
    juce::File folder;
    /** The package the button opens; the empty file when its folder was not found. */
    juce::File package;
    /** The launch procedure's own presence test: false means its not-found box. */
    bool isPresent = false;
    /** Every package in the folder made for the system (none for macOS). More than one is a
        fault of the medium; the button then opens the last, the newest by its name. */
    juce::Array<juce::File> systemPackages;

    /** Whether package is made for the system, not the macOS package standing in. */
    bool isSystemPackage() const noexcept { return ! systemPackages.isEmpty(); }
};

} // namespace TonmereSetup
