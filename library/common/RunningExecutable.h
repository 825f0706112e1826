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
    /** Found once, at the first call, which also takes copiedFromVariable out of the
        environment: call it before any thread starts (the environment is not thread-safe). */
    static juce::File file();

    /** Names the file a copy of the program stands for. autorun.sh runs a copy from a private
        folder of the user's where the medium allows no program to run; the copy then reads its
        resources and finds its installers on the medium, where the original lies. It counts only
        for such a copy (the one file of a folder that no one else may enter) and only when it
        names an absolute path to another file with the copy's very bytes. Nothing the program
        starts inherits it. On Windows, where autorun.inf starts the program on the medium
        itself, it never counts. */
    static constexpr const char* copiedFromVariable = "ORLO_SETUP_COPIED_FROM";

    /** The program's path as the system gives it: the file mapped into this process that holds
        the program's code, which names the program itself even when the dynamic loader is the
        process's executable (UTF-8 on Windows). Empty when the system does not tell. */
    static std::string systemPath();

private:
    RunningExecutable() = delete;
};
