#pragma once

#include "JucePrinters.h"
#include "RecordingPresenter.h"
#include "SetupFileUtil.h"
#include "StringTableFixture.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

/** A temporary medium with a locator on it whose boxes and opened packages are recorded,
    texts read from a fixture table and the system version from a fixture property list. */
class InstallerTest : public ::testing::Test
{
protected:
    InstallerTest();

    /** Searches the medium as it is now. */
    TonmereSetup::SetupFileUtil makeLocator();
    /** Searches beside baseDirectory instead of the medium. */
    TonmereSetup::SetupFileUtil makeLocatorOn (const juce::File& baseDirectory);
    void setSystemVersion (const juce::String& productVersion);

    static ShownBox errorBox (const char* messageKey);
    static ShownBox confirmationBox (const char* messageKey);
    /** The error box saying that no application on macOS opens the named package. */
    static ShownBox noApplicationBox (const juce::String& packageName);
    /** An error box whose text names the package and the kind of package the system takes. */
    static ShownBox explainedBox (const char* messageKey, const juce::String& packageName, const juce::String& kind);

    TemporaryFolder medium;
    TemporaryFolder system;
    StringTableFixture strings;
    std::shared_ptr<RecordingPresenter> boxes = std::make_shared<RecordingPresenter>();
    std::vector<juce::File> opened;
    /** What the desktop answers when a package is handed to it. */
    TonmereSetup::OpenResult desktopAnswer = TonmereSetup::OpenResult::opened;
    /** The system the locator serves: macOS, whose packages the medium's layout is made of,
        unless a test says otherwise. */
    TonmereSetup::PackageSystem packageSystem = TonmereSetup::PackageSystem::macOS();
    /** Elsewhere: the names of the packages for which the desktop has an installer. */
    juce::StringArray installable;
};
