#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

namespace juce
{
/** Lets test failures show a file as its path. */
inline void PrintTo (const File& file, std::ostream* stream)
{
    *stream << '"' << file.getFullPathName() << '"';
}

/** Lets test failures show a list of files as their paths. */
inline void PrintTo (const Array<File>& files, std::ostream* stream)
{
    *stream << "{ ";

    for (const auto& file : files)
        *stream << '"' << file.getFullPathName() << "\" ";

    *stream << "}";
}

/** Lets test failures show a list of texts as a list. */
inline void PrintTo (const StringArray& strings, std::ostream* stream)
{
    *stream << "{ " << strings.joinIntoString (" | ") << " }";
}
}
