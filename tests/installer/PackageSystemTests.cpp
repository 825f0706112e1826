/*
 * Checks how the package format is derived from os-release text, which file names count as a given
 * package on a given system, and which files of a folder are returned in what order. The name
 * rules run against each system that served() returns, so one table row states both where a file
 * fits and where it must be refused. One test asks about the real machine and expects it to use
 * deb packages.
 */
#include "PackageSystem.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

using TonmereSetup::PackageSystem;
using Format = PackageSystem::Format;

TEST (PackageSystem, TheFormatComesFromTheSystemsIdThenTheSystemsItIsLike)
{
    struct Case { const char* system; const char* osRelease; Format format; };

    // Rocky Linux shows the second step: its expected rpm follows from the relatives in ID_LIKE,
    // "rhel centos fedora". Words have to match whole, so "notdebian" and "debianish" lead to no
    // format. Values may stand bare, in double quotes or in single quotes, and empty text gives
    // none instead of a guess.
    const Case cases[] = {
        { "Debian 11",          "PRETTY_NAME=\"Debian GNU/Linux 11 (bullseye)\"\nNAME=\"Debian GNU/Linux\"\nID=debian\n", Format::deb },
        { "Ubuntu",             "NAME=\"Ubuntu\"\nID=ubuntu\nID_LIKE=debian\n", Format::deb },
        { "Linux Mint",         "NAME=\"Linux Mint\"\nID=linuxmint\nID_LIKE=\"ubuntu debian\"\n", Format::deb },
        { "Pop!_OS",            "NAME=\"Pop!_OS\"\nID=pop\nID_LIKE=\"ubuntu debian\"\n", Format::deb },
        { "Raspberry Pi OS",    "NAME=\"Raspbian GNU/Linux\"\nID=raspbian\nID_LIKE=debian\n", Format::deb },
        { "Fedora",             "NAME=\"Fedora Linux\"\nID=fedora\n", Format::rpm },
        { "RHEL",               "NAME=\"Red Hat Enterprise Linux\"\nID=\"rhel\"\nID_LIKE=\"fedora\"\n", Format::rpm },
        { "Rocky Linux",        "NAME=\"Rocky Linux\"\nID=\"rocky\"\nID_LIKE=\"rhel centos fedora\"\n", Format::rpm },
        { "AlmaLinux",          "NAME=\"AlmaLinux\"\nID=\"almalinux\"\nID_LIKE=\"rhel centos fedora\"\n", Format::rpm },
        { "openSUSE Leap",      "NAME=\"openSUSE Leap\"\nID=\"opensuse-leap\"\nID_LIKE=\"suse opensuse\"\n", Format::rpm },
        { "openSUSE Tumbleweed","NAME=\"openSUSE Tumbleweed\"\nID=\"opensuse-tumbleweed\"\nID_LIKE=\"opensuse suse\"\n", Format::rpm },
        { "SLES",               "NAME=\"SLES\"\nID=\"sles\"\nID_LIKE=\"suse\"\n", Format::rpm },
        { "Arch Linux",         "NAME=\"Arch Linux\"\nID=arch\n", Format::none },
        { "Manjaro",            "NAME=\"Manjaro Linux\"\nID=manjaro\nID_LIKE=arch\n", Format::none },
        { "Alpine",             "NAME=\"Alpine Linux\"\nID=alpine\n", Format::none },
        { "NixOS",              "NAME=NixOS\nID=nixos\n", Format::none },
        { "Gentoo",             "NAME=Gentoo\nID=gentoo\n", Format::none },
        { "a word that only contains debian", "ID=notdebian\nID_LIKE=\"debianish\"\n", Format::none },
        { "an ID in single quotes", "ID='debian'\n", Format::deb },
        { "a missing or unreadable file", "", Format::none },
    };

    // A mismatch does not end the loop, so one run reports each failing row by its label.
    for (const auto& c : cases)
        EXPECT_EQ (PackageSystem::formatFromOsRelease (c.osRelease), c.format) << c.system;
}

TEST (PackageSystem, APackageFitsByItsNameAndMachine)
{
    // The two formats name the same processors differently: deb says amd64 and arm64 where rpm
    // says x86_64 and aarch64. That is why a deb for x86_64 and an rpm for amd64 fit nowhere in
    // the table.
    const PackageSystem amd64 { Format::deb, "amd64" }, arm64 { Format::deb, "arm64" };
    const PackageSystem x86_64 { Format::rpm, "x86_64" }, aarch64 { Format::rpm, "aarch64" };
    const auto windows = PackageSystem::windows();

    // A system that is not in fitting is expected to refuse the file, so an empty list means that
    // the file fits nowhere.
    struct Case { const char* file; const char* name; std::vector<PackageSystem> fitting; };

    // Names may hold dashes themselves, so the whole name has to be matched before the version is
    // read. In "tonmere-recording-studio-1.2.0-1.noarch.rpm" the full name leaves version 1.2.0
    // and release 1, while "tonmere" would leave "recording-studio-1.2.0-1", which is no version
    // and release. Packages marked "all" or "noarch" fit both machines of their format.
    const Case cases[] = {
        { "tonmere_4.1.2_amd64.deb",            "tonmere", { amd64 } },
        { "tonmere_4.1.2_arm64.deb",            "tonmere", { arm64 } },
        { "tonmere_1:4.1.2-3_all.deb",          "tonmere", { amd64, arm64 } },
        { "TONMERE_4.1.2_AMD64.DEB",            "tonmere", { amd64 } },       // as a FAT medium may show it
        { "tonmere-4.1.2-1.x86_64.rpm",         "tonmere", { x86_64 } },
        { "tonmere-4.1.2-1.aarch64.rpm",        "tonmere", { aarch64 } },
        { "tonmere-4.1.2-1.noarch.rpm",         "tonmere", { x86_64, aarch64 } },
        { "tonmere-recording-studio-1.2.0-1.noarch.rpm", "tonmere-recording-studio", { x86_64, aarch64 } },
        // Another package whose name begins with this one's is not this one.
        { "tonmere-recording-studio-1.2.0-1.noarch.rpm", "tonmere", {} },
        { "tonmere-recording-studio_1.2.0_all.deb",      "tonmere", {} },
        { "tonmere_4.1.2_i386.deb",             "tonmere", {} },
        { "tonmere_4.1.2_x86_64.deb",           "tonmere", {} },   // the other format's machine name
        { "tonmere-4.1.2-1.amd64.rpm",          "tonmere", {} },
        { "tonmere_amd64.deb",                  "tonmere", {} },   // no version
        { "tonmere_4.1.2_.deb",                 "tonmere", {} },
        { "tonmere-4.1.2.x86_64.rpm",           "tonmere", {} },   // no release
        { "tonmere_4.1.2_amd64.deb.part",       "tonmere", {} },
        { "Tonmere 4.pkg",                      "tonmere", {} },
        { "tonmere_4.1.2_amd64.deb",            "",        {} },
        { "Tonmere-4.1.2-x64.msi",              "Tonmere", { windows } },
        { "Tonmere-4.1.2-x64.exe",              "Tonmere", { windows } },   // a setup program
        { "TONMERE-4.1.2-X64.MSI",              "Tonmere", { windows } },
        { "Tessal-5R Control Panel-1.0-x64.msi", "Tessal-5R Control Panel", { windows } },
        { "Tonmere Recording Studio-1.2.0-x64.msi", "Tonmere", {} },
        { "Tonmere-4.1.2-x86.msi",              "Tonmere", {} },   // 32-bit: the launcher serves x64
        { "Tonmere-4.1.2-arm64.msi",            "Tonmere", {} },
        { "Tonmere-x64.msi",                    "Tonmere", {} },   // no version
        { "Tonmere-4.1.2-1-x64.msi",            "Tonmere", {} },   // a version holds no dash
        { "Tonmere-4.1.2-x64.msp",              "Tonmere", {} },   // a patch, not a package
        { "Tonmere-4.1.2-x64.msi",              "",        {} },
    };

    for (const auto& c : cases)
        for (const auto& system : PackageSystem::served())
        {
            // For "tonmere_1:4.1.2-3_all.deb" this is true for the two deb systems and false for
            // the rpm and Windows ones.
            const auto expected = std::find (c.fitting.begin(), c.fitting.end(), system) != c.fitting.end();
            EXPECT_EQ (system.fits (c.file, c.name), expected) << c.file << " as " << c.name << " on " << system.describe();
        }
}

// The check of the format ends the test when it fails, because the names compared after it are
// those of deb. On a processor other than the two tested for, only the format is checked.
TEST (PackageSystem, ThisSystemIsTheLauncherMachineAsItsFormatNamesIt)
{
    const auto system = PackageSystem::thisSystem();
    // The test machine is a Debian system.
    ASSERT_EQ (system.format, Format::deb);
#if defined (__x86_64__)
    EXPECT_EQ (system.architecture, "amd64");
#elif defined (__aarch64__)
    EXPECT_EQ (system.architecture, "arm64");
#endif
}

TEST (PackageSystem, FindsTheFilesThatFitNewestLast)
{
    // The files are made out of order, and two of them must be left out: one is for another
    // machine, the other is of another format.
    TemporaryFolder folder;
    for (const auto* name : { "tonmere_4.1.10_amd64.deb", "tonmere_4.1.9_amd64.deb", "tonmere_4.1.9_arm64.deb", "Tonmere 4.pkg" })
        folder.makeFile (name, "package");
    // This name fits amd64 and its version would be the newest, so it is left out only because it
    // is a folder.
    folder.makeFolder ("tonmere_5.0_all.deb");

    // The system is spelled out instead of taken from thisSystem(), so the result is the same on
    // each test machine.
    const auto found = PackageSystem { Format::deb, "amd64" }.packagesIn (folder.getRoot(), "tonmere");

    // Versions are ordered by number: as text, "4.1.10" would come before "4.1.9".
    EXPECT_EQ (found, (juce::Array<juce::File> { folder.getRoot().getChildFile ("tonmere_4.1.9_amd64.deb"),
                                                 folder.getRoot().getChildFile ("tonmere_4.1.10_amd64.deb") }));
}
