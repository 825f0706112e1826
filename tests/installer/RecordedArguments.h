#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

/** The arguments a recorder program wrote to record, each ended by a NUL, once the file is there,
    waiting up to patience for it; nothing when it did not come. The record is left as it is. */
std::optional<std::vector<std::string>> waitForRecordedArguments (const juce::File& record, std::chrono::milliseconds patience);
