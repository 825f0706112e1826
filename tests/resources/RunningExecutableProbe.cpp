#include "RunningExecutable.h"

#include <cstdio>

// Prints the program's own path as the launcher finds it, byte for byte, so that a test can
// run copies of it from folders with awkward names.
int main()
{
    const auto path = RunningExecutable::systemPath();
    std::fwrite (path.data(), 1, path.size(), stdout);
    return path.empty() ? 1 : 0;
}
