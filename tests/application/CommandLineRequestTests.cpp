/*
 * Runs the command line parser over a table of argument lists and compares the mode, the JSON flag
 * and the folder it returns with the expected ones. The table pairs accepted forms with near
 * misses, so a change that loosens or tightens the parser shows up as a named case.
 */
#include "CommandLineRequest.h"

#include <gtest/gtest.h>

#include <vector>

TEST (CommandLineRequest, ReadsEachModeAndRefusesEverythingElse)
{
    using Mode = CommandLineRequest::Mode;
    // The arguments leave out the program name. A usage error expects json false and an empty
    // folder even where the arguments held them, as in "--json medium"; in window mode a stray
    // file name does not become the folder either.
    struct Case { std::vector<const char*> arguments; Mode mode; bool json; const char* folder; };

    const Case cases[] = {
        // What a desktop may pass to any application asks for the window.
        { {},                                   Mode::window,     false, "" },
        { { "some-file", "" },                  Mode::window,     false, "" },
        { { "--help" },                         Mode::help,       false, "" },
        { { "--version" },                      Mode::version,    false, "" },
        { { "--check" },                        Mode::check,      false, "" },
        { { "--check", "--json" },              Mode::check,      true,  "" },
        { { "--json", "medium", "--check" },    Mode::check,      true,  "medium" },
        // The folder's bytes as the system gave them; a name that starts with a dash, by its path.
        { { "--check", "/media/ORLO \xe9\xff" }, Mode::check,     false, "/media/ORLO \xe9\xff" },
        { { "--check", "./-medium" },           Mode::check,      false, "./-medium" },
        // Unknown options, and the modes' own options in ways they are not taken.
        { { "--verbose" },                      Mode::usageError, false, "" },
        { { "-x" },                             Mode::usageError, false, "" },
        { { "some-file", "--versions" },        Mode::usageError, false, "" },
        { { "--json" },                         Mode::usageError, false, "" },
        { { "--json", "medium" },               Mode::usageError, false, "" },
        { { "--help", "--version" },            Mode::usageError, false, "" },
        { { "--version", "some-file" },         Mode::usageError, false, "" },
        { { "--check=medium" },                 Mode::usageError, false, "" },
        { { "--check", "one", "two" },          Mode::usageError, false, "" },
        { { "--check", "" },                    Mode::usageError, false, "" },
        { { "--check", "--verbose" },           Mode::usageError, false, "" },
        { { "--json", "--check", "-" },         Mode::usageError, false, "" },
    };

    for (const auto& c : cases)
    {
        // The parser gets the program name at index 0, as main does. No null pointer follows the
        // last argument here, so the count alone marks the end.
        std::vector<const char*> argv { "orlo-setup" };
        argv.insert (argv.end(), c.arguments.begin(), c.arguments.end());
        std::string shown;
        // The brackets make an empty argument visible in a failure: "--check" with "" shows as "
        // [--check] []".
        for (const auto* argument : c.arguments)
            shown += std::string (" [") + argument + "]";
        SCOPED_TRACE ("orlo-setup" + shown);

        const auto request = CommandLineRequest::parse ((int) argv.size(), argv.data());

        // Compared as integers, so that a failure prints the mode as a plain number.
        EXPECT_EQ ((int) request.mode, (int) c.mode);
        EXPECT_EQ (request.json, c.json);
        EXPECT_EQ (request.folder, c.folder);
    }
}
