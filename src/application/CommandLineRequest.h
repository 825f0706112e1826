#pragma once

#include <string>

/** What the launcher's arguments ask for, read without running anything:
        orlo-setup --check [--json] [--every-system] [MEDIUM_FOLDER]   (in any order)
        orlo-setup --help
        orlo-setup --version
    Arguments of which none is an option are what a desktop may pass to any application: they
    ask for the window. Anything else with an option is a usage error. */
struct CommandLineRequest
{
    enum class Mode
    {
        window,
        check,
        help,
        version,
        usageError
    };

    /** Reads the arguments after the program's name. */
    static CommandLineRequest parse (int argc, const char* const argv[]);

    Mode mode = Mode::window;
    /** With --check: the findings for scripts rather than for people. */
    bool json = false;
    /** With --check: for every system the medium serves, not just macOS and this one. */
    bool everySystem = false;
    /** With --check: the medium's folder as the system gave it, since a medium may be mounted
        under a name that is not UTF-8 text; empty for the medium the launcher lies on. */
    std::string folder;
};
