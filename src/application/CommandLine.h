#pragma once

#include <optional>

/** The launcher's command-line modes, which answer without starting the GUI framework and so
    need no display:
        orlo-setup --check [--json] [MEDIUM_FOLDER]
    prints what every install button of the medium would do (the medium the launcher lies on
    when no folder is given); exit status 0 when every button would open its package, 1 when
    one would not. --help prints the usage and --version the version, both to standard output
    with exit status 0; any other use of options prints the usage to standard error, exit
    status 2 (CommandLineRequest reads which). Without an option the launcher opens its window
    and, as any desktop application, ignores its arguments. */
class CommandLine
{
public:
    /** The exit status of the mode the arguments ask for; nothing when they ask for the window. */
    static std::optional<int> run (int argc, char* argv[]);

    static constexpr int usageError = 2;

private:
    CommandLine() = delete;
};
