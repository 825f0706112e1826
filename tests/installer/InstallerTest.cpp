/*
 * Builds the locators that the installer tests drive and the message boxes they expect. Each
 * locator gets an environment whose callbacks lead back into the fixture, so a launch records its
 * package instead of opening it. The callbacks read desktopAnswer and installable when they run,
 * but packageSystem is handed over while the locator is made, so a test must set it first. A
 * locator must not outlive the fixture its callbacks point to.
 */
#include "InstallerTest.h"

#include "VersionListFixture.h"

InstallerTest::InstallerTest()
{
    setSystemVersion ("10.12");
}

TonmereSetup::SetupFileUtil InstallerTest::makeLocator()
{
    return makeLocatorOn (medium.getRoot());
}

TonmereSetup::SetupFileUtil InstallerTest::makeLocatorOn (const juce::File& baseDirectory)
{
    TonmereSetup::LaunchEnvironment environment;
    environment.baseDirectory = baseDirectory;
    environment.messageBoxes = boxes;
    // Answers before it returns, so the outcome is already known within the launch call and a test
    // can check the records right after it.
    environment.openPackage = [this] (const juce::File& package, std::function<void (TonmereSetup::OpenResult)> whenDone)
    {
        opened.push_back (package);
        whenDone (desktopAnswer);
    };
    environment.versionPropertyList = system.getRoot().getChildFile ("SystemVersion.plist");
    environment.system = packageSystem;
    // Matches the file name alone, without its folder. A name that is not in installable gets an
    // empty application, which stands for no installer.
    environment.applicationFor = [this] (const juce::File& package)
    {
        return installable.contains (package.getFileName()) ? TonmereSetup::PackageApplication { "installer.desktop", "Installer" }
                                                            : TonmereSetup::PackageApplication {};
    };

    return TonmereSetup::SetupFileUtil (std::move (environment));
}

void InstallerTest::setSystemVersion (const juce::String& productVersion)
{
    // Writes to the same path that makeLocatorOn passes on, so a locator made earlier meets the
    // new version at its next driver launch.
    writeVersionList (system.getRoot().getChildFile ("SystemVersion.plist"), productVersion);
}

ShownBox InstallerTest::errorBox (const char* messageKey)
{
    return { StringTableFixture::textOf ("Common_ErrorDialogTitle"),
             StringTableFixture::textOf (messageKey),
             StringTableFixture::textOf ("Button_Close") };
}

ShownBox InstallerTest::confirmationBox (const char* messageKey)
{
    return { StringTableFixture::textOf ("Common_ConfirmationDialogTitle"),
             StringTableFixture::textOf (messageKey),
             StringTableFixture::textOf ("Button_Ok") };
}

ShownBox InstallerTest::noApplicationBox (const juce::String& packageName)
{
    return explainedBox ("Setup_NoApplicationForInstaller", packageName, ".pkg");
}

ShownBox InstallerTest::explainedBox (const char* messageKey, const juce::String& packageName, const juce::String& kind)
{
    return { StringTableFixture::textOf ("Common_ErrorDialogTitle"),
             StringTableFixture::textOf (messageKey).replace ("{package}", packageName).replace ("{kind}", kind),
             StringTableFixture::textOf ("Button_Close") };
}
