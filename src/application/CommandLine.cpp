#include "CommandLine.h"

#include "LaunchEnvironment.h"
#include "MediumCheck.h"
#include "RunningExecutable.h"
#include "SystemPath.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace
{
const char* const exitStatuses =
    "exit status:\n"
    "  0  done; with --check, every install button would open its package\n"
    "  1  with --check, a button would not open its package; without an option,\n"
    "     no X11 display, or the launcher already running did not answer\n"
    "  2  usage error\n";

struct CheckRequest
{
    bool json = false;
    /** The folder as the system gave it; empty for the medium the launcher lies on. */
    std::string folder;
};

/** Every form of the command line, each option with what it does, and the exit statuses. */
juce::String usageOf (const juce::ConsoleApplication& modes)
{
    juce::String forms, options;

    for (const auto& mode : modes.getCommands())
    {
        if (mode.commandOption.isEmpty())
            continue;

        forms << (forms.isEmpty() ? "usage: " : "       ") << "orlo-setup " << mode.argumentDescription << "\n";
        options << "  " << mode.commandOption.paddedRight (' ', 11) << mode.shortDescription << "\n";
    }

    return forms + "       orlo-setup\n\n" + options
         + "\nThe medium is the one the launcher lies on unless MEDIUM_FOLDER names another;\n"
           "--json prints the findings for scripts. Without an option the launcher opens its\n"
           "window, which needs an X11 display (Xwayland on a Wayland desktop).\n\n"
         + exitStatuses;
}

bool hasOption (const juce::ArgumentList& arguments)
{
    for (int i = 0; i < arguments.size(); ++i)
        if (arguments[i].isOption())
            return true;

    return false;
}

/** The request, or nothing when the arguments do not make one. Names are kept as the system
    gave them: a medium may be mounted under a name that is not UTF-8 text. */
std::optional<CheckRequest> parseCheck (int argc, char* argv[])
{
    CheckRequest request;
    bool folderGiven = false;

    for (int i = 1; i < argc; ++i)
    {
        const std::string argument (argv[i]);

        if (argument == "--check")
            continue;

        if (argument == "--json")
            request.json = true;
        else if (argument.empty() || argument[0] == '-' || folderGiven)
            return std::nullopt;
        else
            request.folder = argument, folderGiven = true;
    }

    return request;
}

/** A folder named on the command line, relative to the working folder unless absolute. */
juce::File folderFromArgument (const std::string& argument)
{
    if (argument[0] == '/')
        return SystemPath::toFile (argument);

    char* workingFolder = ::getcwd (nullptr, 0);
    const auto absolute = std::string (workingFolder != nullptr ? workingFolder : "") + "/" + argument;
    std::free (workingFolder);
    return SystemPath::toFile (absolute);
}

int runCheck (const CheckRequest& request)
{
    const auto medium = request.folder.empty()
                            ? TonmereSetup::LaunchEnvironment::baseDirectoryFor (RunningExecutable::file())
                            : folderFromArgument (request.folder);

    const TonmereSetup::MediumCheck check (medium);
    const auto report = request.json ? check.asJson() : check.asText();
    std::fputs (report.toRawUTF8(), stdout);
    return check.everyButtonOpens() ? 0 : 1;
}
} // namespace

std::optional<int> CommandLine::run (int argc, char* argv[])
{
    // Arguments that are no options are what a desktop may pass to any application: the window.
    if (! hasOption (juce::ArgumentList (argc, argv)))
        return std::nullopt;

    juce::ConsoleApplication modes;
    const auto failWithUsage = [&modes] { juce::ConsoleApplication::fail (usageOf (modes).trimEnd(), usageError); };
    int status = 0;

    modes.addCommand ({ "--check", "--check [--json] [MEDIUM_FOLDER]",
                        "print what every install button of the medium would do",
                        {}, [&] (const juce::ArgumentList&)
                        {
                            // The folder is taken from argv itself: its bytes need not be UTF-8 text.
                            const auto request = parseCheck (argc, argv);

                            if (! request.has_value())
                                failWithUsage();

                            status = runCheck (*request);
                        } });
    modes.addCommand ({ "--help", "--help", "print this text", {},
                        [&modes] (const juce::ArgumentList&) { std::cout << usageOf (modes); } });
    modes.addCommand ({ "--version", "--version", "print the launcher's version", {},
                        [] (const juce::ArgumentList&) { std::cout << "orlo-setup " ORLO_VERSION "\n"; } });
    modes.addDefaultCommand ({ {}, {}, {}, {}, [&] (const juce::ArgumentList&) { failWithUsage(); } });

    const auto failure = modes.findAndRunCommand (argc, argv);
    return failure != 0 ? failure : status;
}
