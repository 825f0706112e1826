/*
 * Runs a locator's launch procedures against temporary media and checks two records: the packages
 * handed to the desktop and the boxes shown, in their order. The procedures table drives the cases
 * that its launches share on macOS; other tests cover the choice of driver by system version,
 * repeated presses and a button without effect. A second fixture repeats the idea for Debian, RPM
 * and Windows systems and for one that takes no package format. The records live in the fixture
 * and pile up over launches, so a test that loops clears them and sets the system and the
 * desktop's answer before each launch.
 */
#include "InstallerTest.h"

using TonmereSetup::OpenResult;
using TonmereSetup::SetupFileUtil;

namespace
{
// One launch procedure with the package it should find and the string keys of its boxes. The tests
// build both the medium and the expected boxes from a row, so a new procedure is covered by adding
// one.
struct ProcedureCase
{
    const char* name;
    void (SetupFileUtil::*launch)() const;
    const char* package;            // where the locator looks for it, relative to the medium
    bool acceptsFolderPackage;      // a package stored as a folder passes the presence test
    const char* notFoundKey;
    const char* notOpenedKey;
    const char* announcementKey;    // a confirmation shown before the package is looked for
};

// Ends with a slash because package names are appended to it directly.
const char* const driverFolder = "ORLO_TESSAL_DRIVER_3_1_0/ORLO USB Audio Device Driver/";

// The folder versions are examples that the locator has to discover, except for the setting tool,
// whose folder has a fixed name without a version. Only the Tessal driver has an announcement, so
// only its launches expect a confirmation before the outcome.
const ProcedureCase procedures[] = {
    { "Tonmere", &SetupFileUtil::launchInstallerTonmere, "Tonmere_4_0_0/Tonmere 4.pkg", true,
      "Setup_TonmereInstallerNotFound", "Setup_CannotStartupTonmereInstaller", nullptr },
    { "setting tool", &SetupFileUtil::launchInstallerTessal5RSettingTool, "ORLO_TESSAL5R/Tessal-5R Setting Tool.pkg", false,
      "Setup_Tessal5RSettingToolInstallerNotFound", "Setup_CannotStartupTessal5RSettingToolInstaller", nullptr },
    { "recording studio", &SetupFileUtil::launchInstallerTonmereRecordingStudio, "TonmereRecordingStudio_2_5_1/Tonmere Recording Studio.pkg", true,
      "Setup_TonmereRecordingStudioInstallerNotFound", "Setup_CannotStartupTonmereRecordingStudiInstaller", nullptr },
    { "Vio I driver", &SetupFileUtil::launchInstallerVio1Driver, "ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg", false,
      "Setup_Vio1DriverInstallerNotFound", "Setup_CannotStartupVio1DriverInstaller", nullptr },
    // The driver for the test system's version (10.12).
    { "Tessal driver", &SetupFileUtil::launchInstallerTessalDriver, "ORLO_TESSAL_DRIVER_3_1_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg", true,
      "Setup_TessalInstallerNotFound", "Setup_CannotStartupTessalInstaller", "Setup_LatestOSVersion" },
};
}

class LaunchProcedureTest : public InstallerTest
{
protected:
    /** Runs the procedure on a fresh medium that makeMedium fills. */
    void launchOnNewMedium (const ProcedureCase& procedure, const std::function<void (const TemporaryFolder&)>& makeMedium)
    {
        // Lives only for this call. The tests afterwards compare the recorded files by path, which
        // does not need the files to exist any more.
        TemporaryFolder caseMedium;
        makeMedium (caseMedium);
        // Drops what earlier launches in the same test recorded, so the expectations see this
        // launch alone. The desktop's answer is not reset here: the caller sets it beforehand.
        boxes->shown.clear();
        opened.clear();

        const auto locator = makeLocatorOn (caseMedium.getRoot());
        (locator.*procedure.launch)();
    }

    /** The boxes a press shows: the procedure's announcement, if it has one, then these. */
    static std::vector<ShownBox> announcedThen (const ProcedureCase& procedure, std::vector<ShownBox> boxes)
    {
        // The announcement goes to the front because it is shown before the package is looked for.
        // It is therefore expected even when the package turns out to be missing.
        if (procedure.announcementKey != nullptr)
            boxes.insert (boxes.begin(), confirmationBox (procedure.announcementKey));

        return boxes;
    }
};

// Takes each procedure through five media or answers: the package present with each of the three
// desktop answers, an empty medium, and a folder without its package. The package counts as opened
// whenever it was handed over, even if the desktop then refused it.
TEST_F (LaunchProcedureTest, OpensThePackageOrSaysWhyNot)
{
    for (const auto& procedure : procedures)
    {
        SCOPED_TRACE (procedure.name);
        juce::File package;
        // Keeps the created file in package, since each launch has a new medium and the expected
        // path changes with it.
        const auto withPackage = [&] (const TemporaryFolder& m) { package = m.makeFile (procedure.package, "xar!"); };

        // What the desktop answers decides the box: none, the package named as having no
        // application on this system, or the procedure's own not-opened text.
        const auto packageName = juce::String (procedure.package).fromLastOccurrenceOf ("/", false, false);
        // Covers each answer the desktop gives here. Only startFailed uses the procedure's own
        // text; noHandler gives a shared text that names the package, for example "Tonmere 4.pkg"
        // cut from "Tonmere_4_0_0/Tonmere 4.pkg".
        const std::pair<OpenResult, std::vector<ShownBox>> answers[] = {
            { OpenResult::opened,      {} },
            { OpenResult::noHandler,   { noApplicationBox (packageName) } },
            { OpenResult::startFailed, { errorBox (procedure.notOpenedKey) } },
        };

        for (const auto& [answer, expectedBoxes] : answers)
        {
            desktopAnswer = answer;
            launchOnNewMedium (procedure, withPackage);
            EXPECT_EQ (opened, std::vector<juce::File> { package }) << (int) answer;
            EXPECT_EQ (boxes->shown, announcedThen (procedure, expectedBoxes)) << (int) answer;
        }

        // The desktop's answer is still startFailed from the loop above. That must not show,
        // because without a package nothing is handed over and the not-found box is the only
        // outcome.
        launchOnNewMedium (procedure, [] (const TemporaryFolder&) {});
        EXPECT_TRUE (opened.empty()) << "empty medium";
        EXPECT_EQ (boxes->shown, announcedThen (procedure, { errorBox (procedure.notFoundKey) })) << "empty medium";

        // The installer's folder is there but its package is not.
        const auto installerFolder = juce::String (procedure.package).upToLastOccurrenceOf ("/", false, false);
        // An installer folder that exists but lacks its package must end in the same box as an
        // empty medium, not in handing over the folder or a path that is not there.
        launchOnNewMedium (procedure, [&] (const TemporaryFolder& m) { m.makeFolder (installerFolder); });
        EXPECT_TRUE (opened.empty()) << "folder without package";
        EXPECT_EQ (boxes->shown, announcedThen (procedure, { errorBox (procedure.notFoundKey) })) << "folder without package";
    }
}

TEST_F (LaunchProcedureTest, AFolderStylePackageIsOpenedOnlyWhereTheInstallerMayBeAFolder)
{
    for (const auto& procedure : procedures)
    {
        SCOPED_TRACE (procedure.name);
        juce::File package;
        launchOnNewMedium (procedure, [&] (const TemporaryFolder& m) { package = m.makeFolder (procedure.package); });

        if (procedure.acceptsFolderPackage)
        {
            EXPECT_EQ (opened, std::vector<juce::File> { package });
            EXPECT_EQ (boxes->shown, announcedThen (procedure, {}));
        }
        else
        {
            EXPECT_TRUE (opened.empty());
            EXPECT_EQ (boxes->shown, announcedThen (procedure, { errorBox (procedure.notFoundKey) }));
        }
    }
}

// Changes the system version between presses of one locator, so it also shows that the version is
// read at each press and not when the locator is made.
TEST_F (LaunchProcedureTest, TheTessalDriverIsChosenByTheSystemVersionAndAnnouncedFirst)
{
    struct Case { const char* system; const char* package; const char* messageKey; };

    // The rows sit around the limits: 10.11 and later take 109, 10.9 and 10.10 take 108, and
    // 10.8.5 takes 105. The parts compare as numbers: 10.11 ranks above 10.9, though it would come
    // first as text or as a decimal fraction. An unknown version is treated like the newest.
    const Case cases[] = {
        { "10.12",   "ORLO USB Audio Device Driver109.pkg", "Setup_LatestOSVersion" },
        { "10.11",   "ORLO USB Audio Device Driver109.pkg", "Setup_LatestOSVersion" },
        { "10.10.5", "ORLO USB Audio Device Driver108.pkg", "Setup_PreviousOSVersion" },
        { "10.9",    "ORLO USB Audio Device Driver108.pkg", "Setup_PreviousOSVersion" },
        { "10.8.5",  "ORLO USB Audio Device Driver105.pkg", "Setup_LowerOSVersion" },
        { "",        "ORLO USB Audio Device Driver109.pkg", "Setup_LatestOSVersion" },   // version unknown
    };

    // All three drivers are on the medium, so only the system version can decide which one is
    // opened.
    for (const auto* number : { "109", "108", "105" })
        medium.makeFile (juce::String (driverFolder) + "ORLO USB Audio Device Driver" + number + ".pkg", "xar!");

    const auto locator = makeLocator();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.system);
        setSystemVersion (c.system);
        boxes->shown.clear();
        opened.clear();

        locator.launchInstallerTessalDriver();

        EXPECT_EQ (boxes->shown, std::vector<ShownBox> { confirmationBox (c.messageKey) });
        EXPECT_EQ (opened, std::vector<juce::File> { medium.getRoot().getChildFile (driverFolder).getChildFile (c.package) });
    }
}

// Shows that the search for the driver comes after the confirmation: a missing or refused driver
// adds its error box behind the confirmation, and a driver that arrives in the meantime is still
// found.
TEST_F (LaunchProcedureTest, TheTessalDriverIsLookedForAfterTheConfirmationAndItsFailuresFollowIt)
{
    const char* const newest = "ORLO USB Audio Device Driver109.pkg";
    const char* const previous = "ORLO USB Audio Device Driver108.pkg";

    // The driver on the medium when the button is pressed, and one that appears while the
    // confirmation is up.
    struct Case
    {
        const char* what;
        const char* system;
        const char* present;
        const char* appearing;
        OpenResult answer;
        const char* confirmationKey;
        // Null when the confirmation is the only box.
        const char* errorKey;
        // The package expected to reach the desktop, or null when none may. It is set in the "not
        // opened" row as well, because there the hand-over takes place and only its answer is a
        // failure.
        const char* opened;
    };
    // A driver for another version is no substitute: 108 alone on a 10.12 system counts as not
    // found. In the third row the press starts with 108 only, 109 is created while the
    // confirmation is up, and 109 is opened. A search made before the confirmation would end in
    // the not-found box instead.
    const Case cases[] = {
        { "no driver folder", "10.10", nullptr, nullptr, OpenResult::opened,
          "Setup_PreviousOSVersion", "Setup_TessalInstallerNotFound", nullptr },
        { "another system's driver only", "10.12", previous, nullptr, OpenResult::opened,
          "Setup_LatestOSVersion", "Setup_TessalInstallerNotFound", nullptr },
        { "this system's driver appears while confirming", "10.12", previous, newest, OpenResult::opened,
          "Setup_LatestOSVersion", nullptr, newest },
        { "not opened", "10.10", previous, nullptr, OpenResult::startFailed,
          "Setup_PreviousOSVersion", "Setup_CannotStartupTessalInstaller", previous },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TemporaryFolder caseMedium;
        // Only names the folder without creating it. File::create makes missing parent folders
        // along with the file, so in the row without any driver the folder stays absent.
        const auto folder = caseMedium.getRoot().getChildFile (driverFolder);

        if (c.present != nullptr)
            folder.getChildFile (c.present).create();

        // Holds references to this turn's c and folder, so it must be replaced or cleared before
        // another box is shown after the turn ends. Creating the same file again for a later box
        // does no harm.
        boxes->onShow = [&] { if (c.appearing != nullptr) folder.getChildFile (c.appearing).create(); };
        setSystemVersion (c.system);
        desktopAnswer = c.answer;
        boxes->shown.clear();
        opened.clear();

        makeLocatorOn (caseMedium.getRoot()).launchInstallerTessalDriver();

        std::vector<ShownBox> expectedBoxes { confirmationBox (c.confirmationKey) };
        if (c.errorKey != nullptr)
            expectedBoxes.push_back (errorBox (c.errorKey));

        EXPECT_EQ (boxes->shown, expectedBoxes);
        EXPECT_EQ (opened, c.opened != nullptr ? std::vector<juce::File> { folder.getChildFile (c.opened) } : std::vector<juce::File>());
    }

    // The last hook refers to loop variables that no longer exist, so it may not stay in the
    // presenter.
    boxes->onShow = nullptr;
}

TEST_F (LaunchProcedureTest, TheTessal5RDriverButtonDoesNothing)
{
    // Supplies the packages of the whole table, so the silence checked below cannot come from a
    // medium on which there was nothing to find.
    for (const auto& procedure : procedures)
        medium.makeFile (procedure.package);

    makeLocator().launchInstallerTessal5RDRiver();

    EXPECT_TRUE (opened.empty());
    EXPECT_TRUE (boxes->shown.empty());
}

// The first press opens the package and shows no box; the second, after the file is deleted, shows
// the not-found box and hands nothing over. A locator that remembered its first find would record
// the package twice.
TEST_F (LaunchProcedureTest, EveryPressLooksForThePackageAgain)
{
    const auto package = medium.makeFile ("Tonmere_4_0_0/Tonmere 4.pkg");
    const auto locator = makeLocator();

    locator.launchInstallerTonmere();
    package.deleteFile();
    locator.launchInstallerTonmere();

    EXPECT_EQ (opened, std::vector<juce::File> { package });
    EXPECT_EQ (boxes->shown, std::vector<ShownBox> { errorBox ("Setup_TonmereInstallerNotFound") });
}

//==============================================================================
namespace
{
// The architecture is written as each format spells it in file names: amd64 for Debian packages,
// aarch64 for RPM. The cases below rely on these spellings to tell fitting packages from foreign
// ones.
const TonmereSetup::PackageSystem debianAmd64 { TonmereSetup::PackageSystem::Format::deb, "amd64" };
const TonmereSetup::PackageSystem rpmAarch64 { TonmereSetup::PackageSystem::Format::rpm, "aarch64" };
const TonmereSetup::PackageSystem arch { TonmereSetup::PackageSystem::Format::none, {} };
const TonmereSetup::PackageSystem windows = TonmereSetup::PackageSystem::windows();
const char* const tonmereFolder = "Tonmere_4_1_2/";
} // namespace

/** The medium's layout, on Linux and Windows: the package made for the system where there is one. */
class SystemPackageLaunchTest : public LaunchProcedureTest
{
protected:
    // Only the starting value. The tests assign packageSystem per case, and must do so before
    // makeLocatorOn, which passes it into the locator's environment.
    SystemPackageLaunchTest() { packageSystem = debianAmd64; }
};

// With the macOS package beside them on every medium, the system's own package has to win, and no
// box may appear.
TEST_F (SystemPackageLaunchTest, OpensThePackageMadeForThisSystemWithItsInstaller)
{
    struct Case
    {
        TonmereSetup::PackageSystem system;
        juce::StringArray onMedium;   // beside "Tonmere 4.pkg"
        const char* opened;
    };

    // A package fits by name, format and architecture. Debian's "all" and RPM's "noarch" fit any
    // machine, while the recording studio's amd64 package is passed over despite its fitting
    // architecture. On Windows x64 is taken and x86 left. In the last row 4.1.10 beats 4.1.9
    // because the parts compare as numbers; as text, 4.1.9 would win.
    const Case cases[] = {
        { debianAmd64, { "tonmere_4.1.2_amd64.deb", "tonmere_4.1.2_arm64.deb", "tonmere-4.1.2-1.x86_64.rpm" }, "tonmere_4.1.2_amd64.deb" },
        { debianAmd64, { "tonmere_4.1.2_all.deb", "tonmere-recording-studio_1.0_amd64.deb" }, "tonmere_4.1.2_all.deb" },
        { rpmAarch64,  { "tonmere_4.1.2_arm64.deb", "tonmere-4.1.2-1.x86_64.rpm", "tonmere-4.1.2-1.aarch64.rpm" }, "tonmere-4.1.2-1.aarch64.rpm" },
        { rpmAarch64,  { "tonmere-4.1.2-1.noarch.rpm" }, "tonmere-4.1.2-1.noarch.rpm" },
        { windows,     { "tonmere_4.1.2_amd64.deb", "Tonmere-4.1.2-x64.msi" }, "Tonmere-4.1.2-x64.msi" },
        { windows,     { "Tonmere-4.1.2-x86.exe", "Tonmere-4.1.2-x64.exe" }, "Tonmere-4.1.2-x64.exe" },
        // Several for one system are a fault of the medium: the newest by its name is opened.
        { debianAmd64, { "tonmere_4.1.9_amd64.deb", "tonmere_4.1.10_amd64.deb" }, "tonmere_4.1.10_amd64.deb" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.opened);
        TemporaryFolder caseMedium;
        caseMedium.makeFile (juce::String (tonmereFolder) + "Tonmere 4.pkg", "xar!");

        for (const auto& name : c.onMedium)
            caseMedium.makeFile (tonmereFolder + name, "package");

        packageSystem = c.system;
        // Every package on the medium has an installer here, including the macOS one added next,
        // so the choice depends on the system alone and not on what the desktop could open.
        installable = c.onMedium;
        installable.add ("Tonmere 4.pkg");
        opened.clear();
        boxes->shown.clear();

        makeLocatorOn (caseMedium.getRoot()).launchInstallerTonmere();

        EXPECT_EQ (opened, std::vector<juce::File> { caseMedium.getRoot().getChildFile (tonmereFolder).getChildFile (c.opened) });
        EXPECT_TRUE (boxes->shown.empty());
    }
}

// Covers the ways a launch can end without a fitting package or without an installer for it.
// Nothing may be handed over unless the desktop names an application for it.
TEST_F (SystemPackageLaunchTest, SaysWhyNothingIsInstalledAndNeverHandsOverWhatNoInstallerTakes)
{
    const auto deb = "tonmere_4.1.2_amd64.deb";
    const auto msi = "Tonmere-4.1.2-x64.msi";
    const auto pkg = "Tonmere 4.pkg";

    struct Case
    {
        const char* what;
        TonmereSetup::PackageSystem system;
        juce::StringArray onMedium;
        // The packages the desktop has an application for, which need not be on the medium.
        juce::StringArray installable;
        const char* opened;
        std::vector<ShownBox> expectedBoxes;
    };

    // The box tells which step failed. A package made for this system but without an installer is
    // named itself, and the macOS package is then no fallback, even where an application would
    // open it, as in the first Windows row. If only foreign packages are present, the macOS one is
    // named together with the kind the system takes. If the macOS package is alone and has an
    // application, it is opened. The last row lists installers for absent packages, which must not
    // matter.
    const Case cases[] = {
        { "no installer for .deb", debianAmd64, { deb, pkg }, {}, nullptr,
          { explainedBox ("Setup_NoInstallerForPackage", deb, ".deb") } },
        { "only the macOS package, which an archive manager would take", debianAmd64, { pkg }, {}, nullptr,
          { explainedBox ("Setup_NoPackageForThisSystem", pkg, ".deb") } },
        { "only the macOS package, and an application of the user's for it", debianAmd64, { pkg }, { pkg }, pkg, {} },
        { "a system that takes neither format", arch, { deb, pkg }, {}, nullptr,
          { explainedBox ("Setup_NoPackageForThisSystem", pkg, "Linux") } },
        { "no association for the Windows package", windows, { msi, pkg }, { pkg }, nullptr,
          { explainedBox ("Setup_NoWindowsInstallerForPackage", msi, "Windows") } },
        { "only Linux and macOS packages on Windows", windows, { deb, pkg }, {}, nullptr,
          { explainedBox ("Setup_NoPackageForThisSystem", pkg, "Windows") } },
        { "nothing at all", debianAmd64, {}, { deb, pkg }, nullptr, { errorBox ("Setup_TonmereInstallerNotFound") } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TemporaryFolder caseMedium;
        // Created before the packages, so the row with nothing on the medium tests an empty
        // version folder and not a missing one.
        caseMedium.makeFolder (tonmereFolder);

        for (const auto& name : c.onMedium)
            caseMedium.makeFile (tonmereFolder + name, "package");

        packageSystem = c.system;
        installable = c.installable;
        opened.clear();
        boxes->shown.clear();

        makeLocatorOn (caseMedium.getRoot()).launchInstallerTonmere();

        EXPECT_EQ (opened, c.opened != nullptr ? std::vector<juce::File> { caseMedium.getRoot().getChildFile (tonmereFolder).getChildFile (c.opened) }
                                               : std::vector<juce::File>());
        EXPECT_EQ (boxes->shown, c.expectedBoxes);
    }
}

// Here the lookup names an installer, so the package is handed over, but the desktop then answers
// noHandler. The user must get the same text as when the lookup finds no installer, with the
// package recorded as handed over being the only difference.
TEST_F (SystemPackageLaunchTest, ADesktopThatFindsNoInstallerAfterAllGetsTheSameAnswer)
{
    struct Case { TonmereSetup::PackageSystem system; const char* package; const char* messageKey; };
    const Case cases[] = {
        { debianAmd64, "tonmere_4.1.2_amd64.deb", "Setup_NoInstallerForPackage" },
        { windows,     "Tonmere-4.1.2-x64.msi",   "Setup_NoWindowsInstallerForPackage" },
    };

    desktopAnswer = OpenResult::noHandler;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.package);
        TemporaryFolder caseMedium;
        const auto package = caseMedium.makeFile (juce::String (tonmereFolder) + c.package, "package");
        packageSystem = c.system;
        // Lets the package pass the lookup before the hand-over; without it the launch would stop
        // early and opened would stay empty.
        installable = { c.package };
        opened.clear();
        boxes->shown.clear();

        makeLocatorOn (caseMedium.getRoot()).launchInstallerTonmere();

        EXPECT_EQ (opened, std::vector<juce::File> { package });
        EXPECT_EQ (boxes->shown, std::vector<ShownBox> { explainedBox (c.messageKey, c.package, c.system.packageKind()) });
    }
}

// The confirmation speaks of the macOS version, so it belongs only to launches that go on to open
// the macOS package. This differs from macOS itself, where it comes first even if no driver is
// found.
TEST_F (SystemPackageLaunchTest, TheDriverIsAnnouncedOnlyWhereItsMacOSPackageWouldOpen)
{
    const juce::String folder ("ORLO_TESSAL_DRIVER_3_1_0/");
    // The cases keep raw pointers from toRawUTF8 into these strings, so the strings must stay
    // alive and unchanged until the loop has ended.
    const auto pkg = folder + "ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg";
    const auto deb = folder + "orlo-tessal-driver_3.1.0_amd64.deb";
    const auto msi = folder + "ORLO Tessal USB Driver-3.1.0-x64.msi";

    struct Case
    {
        const char* what;
        TonmereSetup::PackageSystem system;
        juce::StringArray onMedium;
        bool installerForPkg;
        const char* opened;
        std::vector<ShownBox> expectedBoxes;
    };

    // The driver for the system wins without an announcement, even though the macOS one could be
    // opened too. The fixture's version is 10.12, hence 109 and the "latest" text wherever the
    // macOS driver is concerned. When that driver cannot be opened, or there is none, the error
    // box stands alone.
    const Case cases[] = {
        { "the driver for this system", debianAmd64, { pkg, deb, msi }, true, deb.toRawUTF8(), {} },
        { "the Windows driver", windows, { pkg, deb, msi }, true, msi.toRawUTF8(), {} },
        { "the macOS driver, which an application here opens", debianAmd64, { pkg }, true, pkg.toRawUTF8(),
          { confirmationBox ("Setup_LatestOSVersion") } },
        { "the macOS driver alone", debianAmd64, { pkg }, false, nullptr,
          { explainedBox ("Setup_NoPackageForThisSystem", "ORLO USB Audio Device Driver109.pkg", ".deb") } },
        { "the macOS and Linux drivers on Windows", windows, { pkg, deb }, false, nullptr,
          { explainedBox ("Setup_NoPackageForThisSystem", "ORLO USB Audio Device Driver109.pkg", "Windows") } },
        { "no driver", debianAmd64, {}, true, nullptr, { errorBox ("Setup_TessalInstallerNotFound") } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TemporaryFolder caseMedium;
        caseMedium.makeFolder (folder);

        for (const auto& path : c.onMedium)
            caseMedium.makeFile (path, "package");

        packageSystem = c.system;
        // The Linux and Windows drivers always have an installer here, so the rows differ only in
        // whether an application takes the macOS package.
        installable = { "orlo-tessal-driver_3.1.0_amd64.deb", "ORLO Tessal USB Driver-3.1.0-x64.msi" };
        if (c.installerForPkg)
            installable.add ("ORLO USB Audio Device Driver109.pkg");

        opened.clear();
        boxes->shown.clear();

        makeLocatorOn (caseMedium.getRoot()).launchInstallerTessalDriver();

        EXPECT_EQ (opened, c.opened != nullptr ? std::vector<juce::File> { caseMedium.getRoot().getChildFile (c.opened) }
                                               : std::vector<juce::File>());
        EXPECT_EQ (boxes->shown, c.expectedBoxes);
    }
}

// The medium check runs the procedures' logic without boxes, and without string tables.
TEST (LaunchProcedureWithoutBoxes, ReadsNoTableWhenThereIsNoBoxToShowItIn)
{
    // Without this check the test could pass for the wrong reason: if a string table were already
    // loaded, reading a text from it would go unnoticed.
    ASSERT_EQ (CPLWSingleton<CPLWResource>::sm_pInstance, nullptr);
    TemporaryFolder emptyMedium;

    for (const auto& system : TonmereSetup::PackageSystem::served())
    {
        // The boxes and both desktop callbacks are left unset. The environment is built anew for
        // each system because it is moved into the locator.
        TonmereSetup::LaunchEnvironment environment;
        environment.baseDirectory = emptyMedium.getRoot();
        environment.system = system;
        const SetupFileUtil locator (std::move (environment));

        // Every launch meets an empty medium and so takes its not-found path. There is no
        // expectation afterwards: the test passes by getting through all the calls without a
        // table.
        for (const auto& entry : TonmereSetup::InstallerCatalogue::entries())
            (locator.*entry.launch)();
    }
}
