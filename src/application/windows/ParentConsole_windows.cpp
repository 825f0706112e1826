#include "ParentConsole.h"

#include <windows.h>

#include <cstdio>

namespace
{
bool leadsNowhere (DWORD stream)
{
    const auto handle = GetStdHandle (stream);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

UINT originalOutputCodePage = 0;
} // namespace

void ParentConsole::attach()
{
    const auto output = leadsNowhere (STD_OUTPUT_HANDLE);
    const auto error = leadsNowhere (STD_ERROR_HANDLE);

    if (! (output || error) || ! AttachConsole (ATTACH_PARENT_PROCESS))
        return;

    if (output)
        std::freopen ("CONOUT$", "w", stdout);

    if (error)
        std::freopen ("CONOUT$", "w", stderr);

    // Paths and texts are printed as UTF-8; the prompt gets its own code page back at the end.
    originalOutputCodePage = GetConsoleOutputCP();
    SetConsoleOutputCP (CP_UTF8);
    std::atexit ([] { SetConsoleOutputCP (originalOutputCodePage); });
}
