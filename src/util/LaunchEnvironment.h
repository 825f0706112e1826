#pragma once

#include "AlertWindowPresenter.h"
#include "CMacUtil.h"
#include "OpenWithDefaultHandler.h"
#include "RunningExecutable.h"

#include <functional>
#include <memory>

namespace TonmereSetup
{

/** The world around the installer locator: where the medium is, how boxes are shown, how a
    package is handed to the desktop and where the system states its version. Every field
    starts out as the real one; a test replaces the ones it watches. */
struct LaunchEnvironment
{
    /** The folder holding the launcher's application, beside which the installers lie,
        found from the path of the running executable. */
    static juce::File baseDirectoryFor (const juce::File& executable);

    juce::File baseDirectory = baseDirectoryFor (RunningExecutable::file());
    std::shared_ptr<MessageBoxPresenter> messageBoxes = std::make_shared<AlertWindowPresenter>();
    /** True when a handler accepted the package. */
    std::function<bool (const juce::File&)> openPackage = openWithDefaultHandler;
    juce::File versionPropertyList { CMacUtil::systemVersionPropertyList };

    JUCE_LEAK_DETECTOR (LaunchEnvironment)
};

} // namespace TonmereSetup
