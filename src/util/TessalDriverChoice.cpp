/*
 * Maps the running system's version to one of three fixed driver packages by testing lower bounds
 * from the newest down.
 */
#include "TessalDriverChoice.h"

#include "CMacUtil.h"

namespace TonmereSetup
{

const std::array<TessalDriverChoice, 3>& TessalDriverChoice::all()
{
    // forSystem picks entries by index, so this order must match its tests.
    static const std::array<TessalDriverChoice, 3> choices { {
        { "ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg", "Setup_LatestOSVersion", "macOS 10.11 or later" },
        { "ORLO USB Audio Device Driver/ORLO USB Audio Device Driver108.pkg", "Setup_PreviousOSVersion", "macOS 10.9 and 10.10" },
        { "ORLO USB Audio Device Driver/ORLO USB Audio Device Driver105.pkg", "Setup_LowerOSVersion", "macOS older than 10.9" },
    } };

    return choices;
}

const TessalDriverChoice& TessalDriverChoice::forSystem (const juce::File& versionPropertyList)
{
    if (CMacUtil::greaterThanOrEqualMajorVersion (10, 11, 0, versionPropertyList))
        return all()[0];

    // Reached only below 10.11, so 10.10 lands here; asked first, this test would take 10.11 too.
    if (CMacUtil::greaterThanOrEqualMajorVersion (10, 9, 0, versionPropertyList))
        return all()[1];

    return all()[2];
}

} // namespace TonmereSetup
