#include "OpenWithDefaultHandler.h"

#include "PackageApplication.h"

#include <windows.h>

#include <shellapi.h>

namespace TonmereSetup
{
// The package's association is looked up first, so that a type no application takes gets the
// honest box rather than the shell's own "open with" dialog. ShellExecuteEx then starts the
// associated command with the path as its argument, as Explorer does on a double-click: no
// command line of the launcher's making, so nothing in the path can make anything else run.
OpenResult openWithDefaultHandler (const juce::File& file, OpenGate* gate)
{
    if (! file.exists())
        return OpenResult::startFailed;

    if (! PackageApplication::forPackage (file).exists())
        return OpenResult::noHandler;

    // Nothing here waits on anything that could be interrupted; a given-up attempt starts nothing.
    if (gate != nullptr && ! gate->claimStart())
        return OpenResult::startFailed;

    const auto path = file.getFullPathName();
    const auto folder = file.getParentDirectory().getFullPathName();
    SHELLEXECUTEINFOW info {};
    info.cbSize = sizeof (info);
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = path.toWideCharPointer();
    info.lpDirectory = folder.toWideCharPointer();
    info.nShow = SW_SHOWNORMAL;

    if (ShellExecuteExW (&info))
        return OpenResult::opened;

    // Wine reports a missing association by the old result code alone.
    const auto noAssociation = GetLastError() == ERROR_NO_ASSOCIATION
                            || reinterpret_cast<INT_PTR> (info.hInstApp) == SE_ERR_NOASSOC;
    return noAssociation ? OpenResult::noHandler : OpenResult::startFailed;
}

} // namespace TonmereSetup
