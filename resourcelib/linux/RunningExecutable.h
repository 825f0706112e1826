#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** The file of the running program, however it was started: from a file manager, through a
    symbolic link placed elsewhere (the link's target is meant), through the system's dynamic
    loader from a medium that grants no execute permission, or from a folder whose name is not
    UTF-8 text or holds a line feed or the text "\012". */
class RunningExecutable
{
public:
    /** Found once, at the first call. */
    static juce::File file();

    /** The program's path as the system gives it: the file mapped into this process that holds
        the program's code, which names the program itself even when the dynamic loader is the
        process's executable. Empty when the system does not tell. */
    static std::string systemPath();

private:
    RunningExecutable() = delete;
};
