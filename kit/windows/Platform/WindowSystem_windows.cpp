#include "Platform/WindowSystem.h"

#include <windows.h>

#include <dwmapi.h>

namespace Tarvel
{
// Windows has no settings daemon, no X resources and no display connection to open or lose:
// the framework asks the system for the scale itself, and a desktop is always there.

std::optional<int> WindowSystem::integerSetting (const char*)
{
    return std::nullopt;
}

std::string WindowSystem::windowScalingFactorSettingName()
{
    return {};
}

std::string WindowSystem::resources()
{
    return {};
}

bool WindowSystem::composesWindows()
{
    // Always so since Windows 8; Windows 7's basic theme, and Wine, compose nothing.
    BOOL composes = FALSE;
    return SUCCEEDED (DwmIsCompositionEnabled (&composes)) && composes;
}

int WindowSystem::doubleClickIntervalMs()
{
    return (int) GetDoubleClickTime();
}

void WindowSystem::dispatchQueuedEvents()
{
    // The framework's message loop takes every queued message as it comes.
}

bool WindowSystem::reportHeldKeysAsRepeats()
{
    // Windows marks a held key's repeats itself.
    return true;
}

void WindowSystem::loadDisplayLibrary()
{
}

bool WindowSystem::canOpenDisplay (const char*)
{
    return true;
}

void WindowSystem::whenDisplayLost (void (*)())
{
}

} // namespace Tarvel
