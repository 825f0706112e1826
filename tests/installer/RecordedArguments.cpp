/*
 * Polls for a recorder's file every 10 milliseconds, then splits its bytes into arguments.
 */
#include "RecordedArguments.h"

#include <thread>
#include <utility>

std::optional<std::vector<std::string>> waitForRecordedArguments (const juce::File& record, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;

    while (! record.existsAsFile())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;

        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }

    // The file is read as soon as it exists, so the recorder has to put it in place complete, for
    // example by renaming it.
    juce::MemoryBlock bytes;
    record.loadFileAsData (bytes);
    std::vector<std::string> arguments;
    std::string current;

    // An empty argument is kept: two NULs in a row yield one. Bytes after the last NUL are
    // dropped.
    for (size_t i = 0; i < bytes.getSize(); ++i)
    {
        if (bytes[i] == 0)
            arguments.push_back (std::exchange (current, {}));
        else
            current.push_back (bytes[i]);
    }

    return arguments;
}
