#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** File names as the system gives them (any bytes but NUL) and as the framework holds them
    (UTF-8 text). A path whose names are all text, by the strict rule of StrictUtf8, is used as
    it is. A path with a name that is not text (a medium mounted under a label in a legacy
    encoding, or an overlong form that the framework would decode into another name) is reached
    through a handle kept open on the deepest such folder, so that every name the framework
    handles below it is text; the system's own bytes are given back wherever a path leaves the
    process. On Windows paths are UTF-16 and always text: their bytes are the UTF-8 form. */
class SystemPath
{
public:
    /** The file for an absolute path as the system gives it; the empty file when the path is
        not absolute or a folder in it cannot be reached. */
    static juce::File toFile (const std::string& bytes);

    /** The file for a path as a user names it, relative to the working folder unless it is
        absolute by the system's rule: a "/" first on Linux; on Windows a drive letter
        (Z:\..., Z:/...), a server's share (\\server\share\...) or a separator first. */
    static juce::File resolve (const std::string& bytes);

    /** The bytes the system knows file by, for calls that hand it to another process. */
    static std::string toBytes (const juce::File& file);

private:
    SystemPath() = delete;
};
