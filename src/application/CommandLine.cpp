#include "CommandLine.h"

#include "LaunchEnvironment.h"
#include "MediumCheck.h"
#include "RunningExecutable.h"
#include "SystemPath.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
const char* const usage = "usage: orlo-setup --check [--json] [MEDIUM_FOLDER]\n";

struct CheckRequest
{
    bool json = false;
    /** The folder as the system gave it; empty for the medium the launcher lies on. */
    std::string folder;
};

bool isCheckMode (int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp (argv[i], "--check") == 0)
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
    if (! isCheckMode (argc, argv))
        return std::nullopt;

    const auto request = parseCheck (argc, argv);

    if (! request.has_value())
    {
        std::fputs (usage, stderr);
        return usageError;
    }

    return runCheck (*request);
}
