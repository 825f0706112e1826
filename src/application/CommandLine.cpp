/*
 * Answers the launcher's command-line modes and turns each into an exit status. The parsed request
 * selects the branch: a check builds a report on a medium and prints it, help and version print
 * fixed text, and a usage error falls through to the end. The window mode alone yields no status,
 * which tells the caller to go on and start the desktop application.
 */
#include "CommandLine.h"

#include "CommandLineRequest.h"
#include "LaunchEnvironment.h"
#include "MediumCheck.h"
#include "RunningExecutable.h"
#include "SystemPath.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace
{
// The exit statuses listed here are a contract with scripts: keep them in step with runCheck,
// usageError and the statuses main returns.
const char* const usage =
    "usage: orlo-setup --check [--json] [--every-system] [MEDIUM_FOLDER]\n"
    "       orlo-setup --help\n"
    "       orlo-setup --version\n"
    "       orlo-setup\n"
    "\n"
    "  --check    print what every install button of the medium would do\n"
    "  --help     print this text\n"
    "  --version  print the launcher's version\n"
    "\n"
    "The medium is the one the launcher lies on unless MEDIUM_FOLDER names another;\n"
    "--check reports for macOS and for this system, with the application that would\n"
    "open each package here; --every-system reports for every system the medium serves\n"
    "(macOS, Debian-like amd64 and arm64, RPM-like x86_64 and aarch64). --json prints\n"
    "the findings for scripts. Without an option the launcher opens its window, which\n"
    "needs an X11 display (Xwayland on a Wayland desktop).\n"
    "\n"
    "exit status:\n"
    "  0  done; with --check, no install button would show its not-found box\n"
    "  1  with --check, a button would show its not-found box, or a folder holds\n"
    "     several packages for one system; without an option,\n"
    "     no X11 display, or the launcher already running did not answer\n"
    "  2  usage error\n";

int runCheck (const CommandLineRequest& request)
{
    // Without a folder the medium is derived from the program's own file, not from the current
    // directory.
    const auto medium = request.folder.empty()
                            ? TonmereSetup::LaunchEnvironment::baseDirectoryFor (RunningExecutable::file())
                            : SystemPath::resolve (request.folder);

    const TonmereSetup::MediumCheck check (medium, request.everySystem);
    const auto report = request.json ? check.asJson() : check.asText();
    std::fputs (report.toRawUTF8(), stdout);
    // The report is printed whichever status follows, so a script can read the findings after a 1
    // as well.
    return check.everyButtonOpens() ? 0 : 1;
}
} // namespace

std::optional<int> CommandLine::run (int argc, char* argv[])
{
    const auto request = CommandLineRequest::parse (argc, argv);

    switch (request.mode)
    {
        case CommandLineRequest::Mode::window:
            // An empty optional differs from a status of 0, which would end the process as a
            // success.
            return std::nullopt;
        case CommandLineRequest::Mode::check:
            return runCheck (request);
        case CommandLineRequest::Mode::help:
            std::cout << usage;
            return 0;
        case CommandLineRequest::Mode::version:
            // The literals are joined at compile time, so ORLO_VERSION must be defined as a quoted
            // string.
            std::cout << "orlo-setup " ORLO_VERSION "\n";
            return 0;
        case CommandLineRequest::Mode::usageError:
            break;
    }

    std::cerr << usage;
    return usageError;
}
