#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

/** What the system says of the files a path names, for portable code: the kind of entry, whether
    names may be looked up in a folder, and the names a folder holds. Each system is asked with
    its own form of the path (the bytes SystemPath gives on Linux, UTF-16 on Windows), so names
    that are not ASCII, or not text at all, are answered for. */
class SystemFiles
{
public:
    enum class Kind
    {
        missing,
        /** A symbolic link (on Windows, any link or junction) whose target is not there. */
        danglingLink,
        folder,
        file,
        pipe,
        socket,
        /** A device, or whatever else is neither folder, file, pipe nor socket. */
        device,
        /** The system did not say: whyUnreachable gives the reason. */
        unreachable
    };

    struct Entry
    {
        Kind kind = Kind::missing;
        /** For an unreachable entry, in words: "a folder on its path is not readable". */
        juce::String whyUnreachable;
    };

    /** What the path names, with symbolic links followed. */
    static Entry entry (const juce::File& file);

    /** Whether names may be looked up in the folder, which need not be listable. */
    static bool mayLookIn (const juce::File& folder);

    /** The names a folder holds, without "." and "..", as the system's bytes (UTF-8 on Windows);
        nothing when it cannot be listed. */
    static std::optional<std::vector<std::string>> namesIn (const juce::File& folder);

    /** The size in bytes of what the path names, links followed; nothing when it cannot be asked. */
    static std::optional<juce::int64> sizeOf (const juce::File& file);

    /** The file opened for reading bytes ("rb"); null when it cannot be opened. */
    static std::FILE* openForReading (const juce::File& file);

private:
    SystemFiles() = delete;
};
