#pragma once

#include "CMacUtil.h"
#include "MessageBoxPresenter.h"
#include "OpenResult.h"
#include "PackageApplication.h"
#include "PackageSystem.h"
#include "RunningExecutable.h"

#include <functional>
#include <memory>

namespace TonmereSetup
{

/** The world around the installer locator: where the medium is, how boxes are shown, how a
    package is handed to the desktop, where the system states its version, which packages it
    takes and what would open them. Every field
    but the boxes starts out as the real one; boxes take a window, whose panel gives them. A
    test replaces the fields it watches. */
struct LaunchEnvironment
{
    /** The folder holding the launcher's application, beside which the installers lie,
        found from the path of the running executable. */
    static juce::File baseDirectoryFor (const juce::File& executable);

    juce::File baseDirectory = baseDirectoryFor (RunningExecutable::file());
    using OpenPackage = std::function<void (const juce::File& package, std::function<void (OpenResult)> whenDone)>;
    /** Hands packages to the desktop off the message thread, within a time limit. */
    static OpenPackage openOnDesktop();

    /** Shows the boxes; without it none are, as in the medium check, which opens nothing. */
    std::shared_ptr<MessageBoxPresenter> messageBoxes;
    /** Hands a package to the desktop; whenDone follows on the message thread, at most once,
        with what came of it, and never after this environment is gone. */
    OpenPackage openPackage = openOnDesktop();
    juce::File versionPropertyList { CMacUtil::systemVersionPropertyList };
    /** The kind of system whose packages the buttons open. */
    PackageSystem system = PackageSystem::thisSystem();
    /** Where the system is not macOS: the application that would open a package. */
    std::function<PackageApplication (const juce::File& package)> applicationFor = PackageApplication::forPackage;

    JUCE_LEAK_DETECTOR (LaunchEnvironment)
};

} // namespace TonmereSetup
