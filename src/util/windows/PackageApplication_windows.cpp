#include "PackageApplication.h"

#include <windows.h>

#include <shlwapi.h>

namespace TonmereSetup
{
namespace
{
/** What the type's association states (the command's program, or its friendly name); empty
    where the type has none. */
juce::String associated (ASSOCSTR what, const juce::String& extension)
{
    WCHAR text[MAX_PATH * 2] {};
    DWORD length = (DWORD) juce::numElementsInArray (text);

    if (FAILED (AssocQueryStringW (ASSOCF_NOTRUNCATE | ASSOCF_INIT_IGNOREUNKNOWN, what,
                                   extension.toWideCharPointer(), L"open", text, &length)))
        return {};

    return juce::String (text);
}
} // namespace

// Windows' installers (Windows Installer for .msi, a setup program for itself) are what the
// package's association starts: the type's own, as Explorer would on a double-click. An
// executable setup program needs no association to run.
PackageApplication PackageApplication::forPackage (const juce::File& package)
{
    const auto extension = package.getFileExtension();

    if (extension.equalsIgnoreCase (".exe"))
        return { package.getFullPathName(), package.getFileName() };

    const auto command = associated (ASSOCSTR_EXECUTABLE, extension);

    if (command.isEmpty())
        return {};

    const auto name = associated (ASSOCSTR_FRIENDLYAPPNAME, extension);
    return { command, name.isNotEmpty() ? name : juce::File (command).getFileName() };
}

} // namespace TonmereSetup
