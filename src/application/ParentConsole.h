#pragma once

/** The console a command-line mode prints to. A Windows program made for the desktop gets no
    console of its own, so one started from a command prompt would print nothing. */
class ParentConsole
{
public:
    /** Where standard output or error leads nowhere, leads it to the console of the program
        that started the launcher, if it has one. Output already led elsewhere (a file, a pipe)
        stays there. On Linux a program keeps its terminal: nothing to do. */
    static void attach();

private:
    ParentConsole() = delete;
};
