#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace TonmereSetup
{

/** A kind of system an installer package is made for: macOS, which takes the installers' own
    .pkg, a Linux family by its package format and the machine as that format names it, or
    64-bit Windows. The launcher serves the systems its programs run on. */
struct PackageSystem
{
    enum class Format
    {
        macOS,
        deb,
        rpm,
        /** 64-bit Windows, which takes an .msi or a setup program. */
        windows,
        /** A Linux system that takes neither format (Arch, Alpine, NixOS, Gentoo …). */
        none
    };

    Format format = Format::macOS;
    /** The machine as the format names it (amd64, x86_64, x64 …); empty for macOS and none. */
    juce::String architecture;

    static PackageSystem macOS() { return {}; }
    static PackageSystem windows() { return { Format::windows, "x64" }; }

    /** Every system a medium serves, macOS first: what the medium check reports on request. */
    static const std::array<PackageSystem, 6>& served();

    /** The system the launcher runs on: its package format, and the machine the launcher was
        built for (a 64-bit kernel may run a 32-bit system, so the kernel's word is not taken). */
    static PackageSystem thisSystem();

    /** The format a system takes, from the text of its os-release file: its ID, then each word of
        ID_LIKE, decides. Text without either (or no file) gives none. */
    static Format formatFromOsRelease (const juce::String& osRelease);

    bool isMacOS() const noexcept { return format == Format::macOS; }
    bool isWindows() const noexcept { return format == Format::windows; }
    /** Whether packages made for it may lie beside the macOS one, told apart by fits(). */
    bool takesOwnPackages() const noexcept { return format == Format::deb || format == Format::rpm || isWindows(); }

    /** As a person names it: "macOS", "Debian-like amd64", "RPM-like aarch64", "Windows x64",
        "Linux without .deb or .rpm". */
    juce::String describe() const;
    /** The kind of package it takes, as the boxes name it: ".deb", ".rpm", "Windows", or "Linux"
        where it takes neither. */
    juce::String packageKind() const;

    /** Whether fileName is a package of name made for this system: NAME_VERSION_ARCH.deb or
        NAME-VERSION-RELEASE.ARCH.rpm, the machine this one's or all (deb) / noarch (rpm); on
        Windows NAME-VERSION-x64.msi or NAME-VERSION-x64.exe, NAME as the .msi's ProductName. */
    bool fits (const juce::String& fileName, const juce::String& name) const;

    /** The files in folder that fit, in natural name order, so that the newest of several
        versions comes last. */
    juce::Array<juce::File> packagesIn (const juce::File& folder, const juce::String& name) const;

    bool operator== (const PackageSystem& other) const noexcept
    {
        return format == other.format && architecture == other.architecture;
    }
};

} // namespace TonmereSetup
