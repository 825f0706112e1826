#pragma once

#include <string>
#include <vector>

/** The program's arguments as UTF-8 text, and their hand-over to the framework. On Windows the
    C runtime's narrow arguments hold only what the ANSI code page can spell, so they are read
    from the wide command line instead. */
class ProgramArguments
{
public:
    ProgramArguments (int argc, char* argv[]);

    int count() const noexcept { return (int) m_texts.size(); }
    /** argv's form, ended by a null pointer; valid while this object lives. */
    char** values() noexcept { return m_values.data(); }

    /** Runs the framework's application with them until it quits: its exit status. */
    int runApplication();

private:
    std::vector<std::string> m_texts;
    std::vector<char*> m_values;
};
