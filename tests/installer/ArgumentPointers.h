#pragma once

#include <string>
#include <vector>

/** The null-terminated array of pointers that exec and posix_spawn take for arguments or an
    environment; it points into strings, which must outlive it. */
inline std::vector<char*> argumentPointers (std::vector<std::string>& strings)
{
    std::vector<char*> pointers;

    for (auto& s : strings)
        pointers.push_back (s.data());

    pointers.push_back (nullptr);
    return pointers;
}
