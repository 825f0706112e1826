/*
 * Holds the constant table behind the install buttons, one row per installer, and the lookups on
 * it. The table is built and checked at compile time, so entry() can use an Installer directly as
 * an index. Which products show a button is kept as a bit mask, written by the shownFor function
 * and read by isShownFor.
 */
#include "InstallerCatalogue.h"

#include "PackageSystem.h"
#include "SetupFileUtil.h"

#include <initializer_list>

namespace TonmereSetup
{

namespace
{
using Catalogue = InstallerCatalogue;
using Presence = Catalogue::Presence;

// Sets the bit at each product's enumerator value: vioI (0) and tessal5R (1) give 1 | 2 = 3.
// Reordering Product moves the bits here and in isShownFor alike.
constexpr unsigned shownFor (std::initializer_list<Catalogue::Product> products)
{
    unsigned set = 0;

    for (const auto product : products)
        set |= 1u << product;

    return set;
}

// With five products this is (1 << 5) - 1 = 31, the five lowest bits, and it grows with
// numProducts.
constexpr auto everyProduct = (1u << Catalogue::numProducts) - 1;

using Table = std::array<Catalogue::Entry, Catalogue::numInstallers>;

// The values are matched to Entry's fields by position, so a field added or moved there must be
// added or moved in every row.
constexpr Table table { {
    { Catalogue::tonmere, "Install Tonmere", "Setup_InstallTonmere",
      "Tonmere_%d_%d_%d", true, "Tonmere 4.pkg", "tonmere", "Tonmere", Presence::fileOrFolder,
      "Setup_TonmereInstallerNotFound", "Setup_CannotStartupTonmereInstaller",
      everyProduct, &SetupFileUtil::launchInstallerTonmere },

    { Catalogue::tonmereRecordingStudio, "Install Tonmere Recording Studio", "Setup_InstallSelka",
      "TonmereRecordingStudio_%d_%d_%d", true, "Tonmere Recording Studio.pkg", "tonmere-recording-studio", "Tonmere Recording Studio",
      Presence::fileOrFolder,
      "Setup_TonmereRecordingStudioInstallerNotFound", "Setup_CannotStartupTonmereRecordingStudiInstaller",
      shownFor ({ Catalogue::vioI, Catalogue::tessal5R }), &SetupFileUtil::launchInstallerTonmereRecordingStudio },

    { Catalogue::tessalDriver, "Install Tessal USB Driver", "Setup_InstallTessal",
      "ORLO_TESSAL_DRIVER_%d_%d_%d", true, nullptr, "orlo-tessal-driver", "ORLO Tessal USB Driver", Presence::fileOrFolder,
      "Setup_TessalInstallerNotFound", "Setup_CannotStartupTessalInstaller",
      shownFor ({ Catalogue::tessal50, Catalogue::tessal50m, Catalogue::tessal5 }), &SetupFileUtil::launchInstallerTessalDriver },

    // No driver ships for the Tessal-5R yet: its button is a blank that keeps the slot.
    { Catalogue::tessal5RDriver, nullptr, nullptr,
      nullptr, false, nullptr, nullptr, nullptr, Presence::fileOnly,
      nullptr, nullptr,
      shownFor ({ Catalogue::tessal5R }), &SetupFileUtil::launchInstallerTessal5RDRiver },

    { Catalogue::tessal5RSettingTool, "Install Tessal-5R Control Panel", "Setup_InstallTessal5RCntlPanel",
      "ORLO_TESSAL5R", false, "Tessal-5R Setting Tool.pkg", "tessal-5r-setting-tool", "Tessal-5R Control Panel",
      Presence::fileOnly,
      "Setup_Tessal5RSettingToolInstallerNotFound", "Setup_CannotStartupTessal5RSettingToolInstaller",
      shownFor ({ Catalogue::tessal5R }), &SetupFileUtil::launchInstallerTessal5RSettingTool },

    { Catalogue::vio1Driver, "Install Vio I Driver", "Setup_InstallVioIDriver",
      "ORLO_Vio1_Driver_%d_%d_%d", true, "OrloExAudioDriver.pkg", "orlo-vio1-driver", "ORLO Vio I Driver", Presence::fileOnly,
      "Setup_Vio1DriverInstallerNotFound", "Setup_CannotStartupVio1DriverInstaller",
      shownFor ({ Catalogue::vioI }), &SetupFileUtil::launchInstallerVio1Driver },
} };

// The launch test is needed besides the index: an empty row has installer 0, which is the right
// value for the first slot.
constexpr bool coversEveryInstallerInOrder (const Table& rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].installer != (Catalogue::Installer) i || rows[i].launch == nullptr)
            return false;

    return true;
}

// A row left out leaves an empty one in its place, which this refuses at compile time.
static_assert (coversEveryInstallerInOrder (table), "every installer needs its row, in the order of Installer");
} // namespace

// Null on macOS, and also on the other systems for a row that names no package, so callers must
// check the result.
const char* InstallerCatalogue::Entry::packageNameOn (const PackageSystem& system) const noexcept
{
    if (system.isWindows())
        return windowsName;

    return system.isMacOS() ? nullptr : linuxName;
}

bool InstallerCatalogue::Entry::isShownFor (int productIndex) const noexcept
{
    return productIndex < 0 || productIndex >= numProducts || (shownFor & (1u << productIndex)) != 0;
}

const std::array<InstallerCatalogue::Entry, InstallerCatalogue::numInstallers>& InstallerCatalogue::entries()
{
    return table;
}

const InstallerCatalogue::Entry& InstallerCatalogue::entry (Installer installer)
{
    // The index is not checked, so numInstallers must not be passed.
    return entries()[(size_t) installer];
}

const std::array<const char*, InstallerCatalogue::numProducts>& InstallerCatalogue::productNames()
{
    // Must follow the order of Product, which no compile-time check covers: a swapped name would
    // stand for another product's buttons.
    static const std::array<const char*, numProducts> names { "Vio I", "Tessal-5R", "Tessal-50", "Tessal-50m", "Tessal-5" };
    return names;
}

} // namespace TonmereSetup
