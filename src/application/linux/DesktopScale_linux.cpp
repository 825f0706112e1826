// The settings daemon's values and the X resources of the display the framework opened,
// through the kit's door to the window system.
#include "DesktopScale.h"

#include "Platform/WindowSystem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <memory>
#include <optional>

namespace
{
/** XSETTINGS gives Xft/DPI in 1024ths of a dot per inch. */
constexpr double settingsDpiUnit = 1024.0;

/** Infinity, NaN, zero and negative values, however a setting was mistyped, count as not given. */
std::optional<double> usable (double value)
{
    return std::isfinite (value) && value > 0.0 ? std::optional<double> (value) : std::nullopt;
}

/** Xft.dpi from the X resources that `xrdb` loads into the root window's RESOURCE_MANAGER. */
std::optional<double> resourceDotsPerInch (const std::string& resources)
{
    if (resources.empty())
        return std::nullopt;

    XrmInitialize();
    const std::unique_ptr<std::remove_pointer_t<XrmDatabase>, decltype (&XrmDestroyDatabase)>
        database (XrmGetStringDatabase (resources.c_str()), &XrmDestroyDatabase);

    char* type = nullptr;
    XrmValue value {};

    if (database == nullptr || ! XrmGetResource (database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) || value.addr == nullptr)
        return std::nullopt;

    return usable (juce::String (value.addr).getDoubleValue());
}

std::optional<double> settingsDotsPerInch()
{
    const auto dpi = Tarvel::WindowSystem::integerSetting ("Xft/DPI");
    return dpi ? usable (*dpi / settingsDpiUnit) : std::nullopt;
}

std::optional<double> settingsScale()
{
    const auto scale = Tarvel::WindowSystem::integerSetting (Tarvel::WindowSystem::windowScalingFactorSettingName().c_str());
    return scale ? usable (*scale) : std::nullopt;
}

/** The settings daemon's scaling factor, else its dots per inch, else those of the X resources
    (the framework has opened its display: apply() has asked for the displays). */
std::optional<double> desktopScale()
{
    if (const auto scale = settingsScale())
        return scale;

    if (const auto dpi = settingsDotsPerInch())
        return DesktopScale::forDotsPerInch (*dpi);

    const auto dpi = resourceDotsPerInch (Tarvel::WindowSystem::resources());
    return dpi ? std::optional<double> (DesktopScale::forDotsPerInch (*dpi)) : std::nullopt;
}

/** The largest whole or half step at which the window still fits the screen, and at least 1. */
double largestFittingScale (const juce::Displays::Display& screen, int windowWidth, int windowHeight)
{
    const auto devicePixels = screen.userArea.toDouble() * screen.scale;
    const auto fit = juce::jmin (devicePixels.getWidth() / windowWidth, devicePixels.getHeight() / windowHeight);
    return juce::jmax (1.0, std::floor (fit * 2.0) / 2.0);
}
} // namespace

void DesktopScale::apply (int windowWidth, int windowHeight)
{
    auto& desktop = juce::Desktop::getInstance();
    const auto* primary = desktop.getDisplays().getPrimaryDisplay();

    if (primary == nullptr)
        return;

    // The framework has already found a scale of its own: the daemon's factor where a window
    // manager publishes the work area, else a guess from the monitor's size. The desktop's
    // stated value replaces it rather than multiplying it; either is bounded.
    const auto guessed = primary->scale / desktop.getGlobalScaleFactor();
    const auto wanted = desktopScale().value_or (guessed);
    const auto scale = juce::jlimit (1.0, largestFittingScale (*primary, windowWidth, windowHeight), wanted);
    desktop.setGlobalScaleFactor ((float) (scale / guessed));
}
