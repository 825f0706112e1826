#pragma once

#include <array>

namespace TonmereSetup
{

class SetupFileUtil;
struct PackageSystem;

/** Every install button in one table: what it says, where its installer lies on a medium, what
    counts as its package on each system, what the user is told when that is missing or not
    opened, and which products show it. The panel, the launch procedures and the medium check
    all read it.

    Adding an installer takes exactly these steps; the compiler refuses the first three half done:
    1. an enumerator in Installer, at the panel slot the button takes (before numInstallers);
    2. its row in entries() (InstallerCatalogue.cpp), at the same place;
    3. its row in the panel's installButtonStyles (MainLayerComponent.cpp), at the same place;
    4. its launch procedure in SetupFileUtil, one line that calls launch (installer), which the
       row names. The procedures named launchInstaller… and findInstallerFolder… are the
       product's own interface, one each per installer it knows; ours is everything else here;
    5. its caption, not-found and not-opened texts in every string table (the .lproj folders in package/),
       which the shipped-tables test holds to the same keys.
    The panel's window has room for the six slots it has; a seventh needs a taller window. */
class InstallerCatalogue
{
public:
    /** The install buttons, in the order of their slots on the panel. */
    enum Installer
    {
        tonmere,
        tonmereRecordingStudio,
        tessalDriver,
        tessal5RDriver,
        tessal5RSettingTool,
        vio1Driver,
        numInstallers
    };

    /** The products the selector offers, in its order; any other choice shows every button. */
    enum Product
    {
        vioI,
        tessal5R,
        tessal50,
        tessal50m,
        tessal5,
        numProducts
    };

    /** What the desktop may be handed as the package. A named pipe, device or socket never is:
        it would hang or harm whatever opens it. */
    enum class Presence
    {
        fileOrFolder,   // a regular file, or a package stored as a folder
        fileOnly        // a regular file
    };

    struct Entry
    {
        /** The row's own installer: each row stands at its installer's index. */
        Installer installer;
        /** The button's English caption, as the medium check names it. */
        const char* caption;
        /** The caption's string-table key. */
        const char* captionKey;
        /** The folder beside the launcher: a pattern with three %d when versioned, else a fixed
            name. Null where no installer ships yet. */
        const char* folder;
        bool versioned;
        /** The macOS package below the folder; null where it is chosen by the running system's
            version. */
        const char* packagePath;
        /** The name of its Linux packages, which lie in the same folder named as Debian and RPM
            name them (NAME_VERSION_ARCH.deb, NAME-VERSION-RELEASE.ARCH.rpm). */
        const char* linuxName;
        /** The name of its Windows package in the same folder, an .msi's ProductName
            (NAME-VERSION-x64.msi, or NAME-VERSION-x64.exe for a setup program). */
        const char* windowsName;
        Presence presence;
        const char* notFoundKey;
        const char* notOpenedKey;
        /** One bit per Product that shows the button. */
        unsigned shownFor;
        /** The launch procedure the button calls. */
        void (SetupFileUtil::*launch)() const;

        bool ships() const noexcept { return folder != nullptr; }
        /** The name its packages for system carry; null for macOS, whose package is packagePath. */
        const char* packageNameOn (const PackageSystem& system) const noexcept;
        /** For the selector's item index; -1, "All" and anything else show every button. */
        bool isShownFor (int productIndex) const noexcept;
    };

    static const Entry& entry (Installer installer);
    static const std::array<Entry, numInstallers>& entries();

    /** The product names, in the selector's order. */
    static const std::array<const char*, numProducts>& productNames();

private:
    InstallerCatalogue() = delete;
};

} // namespace TonmereSetup
