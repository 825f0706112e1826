#include "RunningExecutable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Prints the program's own path as the launcher finds it, byte for byte, so that a test can
// run copies of it from folders with awkward names. With the argument "file" it prints instead
// the file the launcher takes itself for, then whether the copy's variable is still set.
int main (int argc, char* argv[])
{
    if (argc > 1 && std::strcmp (argv[1], "file") == 0)
    {
        const auto file = RunningExecutable::file().getFullPathName();
        std::printf ("%s\n%s\n", file.toRawUTF8(),
                     std::getenv (RunningExecutable::copiedFromVariable) != nullptr ? "inherited" : "removed");
        return 0;
    }

    const auto path = RunningExecutable::systemPath();
    std::fwrite (path.data(), 1, path.size(), stdout);
    return path.empty() ? 1 : 0;
}
