#include "PackageSystem.h"

namespace TonmereSetup
{
namespace
{
juce::String readOsRelease()
{
    // The system's own file first; /usr/lib holds the vendor's copy where /etc has none.
    for (const auto* path : { "/etc/os-release", "/usr/lib/os-release" })
        if (const juce::File file (path); file.existsAsFile())
            return file.loadFileAsString();

    return {};
}

/** The machine this program was built for, as the format names it. */
juce::String builtMachine (PackageSystem::Format format)
{
#if defined (__x86_64__)
    return format == PackageSystem::Format::deb ? "amd64" : "x86_64";
#elif defined (__aarch64__)
    return format == PackageSystem::Format::deb ? "arm64" : "aarch64";
#else
    // A machine the medium serves no package for: only all / noarch packages fit.
    return {};
#endif
}
} // namespace

PackageSystem PackageSystem::thisSystem()
{
    const auto format = formatFromOsRelease (readOsRelease());
    return { format, format == Format::none ? juce::String() : builtMachine (format) };
}

} // namespace TonmereSetup
