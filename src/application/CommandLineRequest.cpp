/*
 * Sorts the arguments into one mode by the first rule that fits: no option at all, a lone --help,
 * a lone --version, --check anywhere, else a usage error. Only the --check rule goes on to read
 * the arguments one by one.
 */
#include "CommandLineRequest.h"

#include <algorithm>
#include <vector>

namespace
{
using Arguments = std::vector<std::string>;

bool isOption (const std::string& argument)
{
    return ! argument.empty() && argument[0] == '-';
}

CommandLineRequest requestFor (CommandLineRequest::Mode mode)
{
    CommandLineRequest request;
    request.mode = mode;
    return request;
}

CommandLineRequest checkRequestFrom (const Arguments& arguments)
{
    auto request = requestFor (CommandLineRequest::Mode::check);
    bool folderGiven = false;

    for (const auto& argument : arguments)
    {
        if (argument == "--check")
            continue;

        // An empty argument, an unknown option or a second folder discards what was read so far:
        // "--check --json a b" gives a plain usageError with json false.
        if (argument == "--json")
            request.json = true;
        else if (argument == "--every-system")
            request.everySystem = true;
        else if (argument.empty() || isOption (argument) || folderGiven)
            return requestFor (CommandLineRequest::Mode::usageError);
        else
            request.folder = argument, folderGiven = true;
    }

    return request;
}
} // namespace

CommandLineRequest CommandLineRequest::parse (int argc, const char* const argv[])
{
    // With argc 0 both ends are argv, so the range is empty rather than reversed.
    const Arguments arguments (argv + std::min (argc, 1), argv + argc);

    if (std::none_of (arguments.begin(), arguments.end(), isOption))
        return requestFor (Mode::window);

    // The whole list must match: "--help --check" falls through to checkRequestFrom, which rejects
    // --help.
    if (arguments == Arguments { "--help" })
        return requestFor (Mode::help);

    if (arguments == Arguments { "--version" })
        return requestFor (Mode::version);

    if (std::find (arguments.begin(), arguments.end(), "--check") != arguments.end())
        return checkRequestFrom (arguments);

    return requestFor (Mode::usageError);
}
