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
    /** The error box saying that no application on this system opens the named package. */
    static ShownBox noApplicationBox (const juce::String& packageName);

    TemporaryFolder medium;
    TemporaryFolder system;
    StringTableFixture strings;
    std::shared_ptr<RecordingPresenter> boxes = std::make_shared<RecordingPresenter>();
    std::vector<juce::File> opened;
    /** What the desktop answers when a package is handed to it. */
    TonmereSetup::OpenResult desktopAnswer = TonmereSetup::OpenResult::opened;
};
