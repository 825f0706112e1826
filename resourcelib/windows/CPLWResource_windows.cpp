/*
 * Reads a resource file on Windows: takes its size, then copies as much as fits into the caller's
 * buffer.
 */
#include "CPLWResource.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>

int CPLWResource::LoadFile (const juce::File& file, unsigned char* buffer, int bufferSize, int* outFileSize)
{
    // The wide calls: the narrow ones would read the path in the ANSI code page.
    const auto path = file.getFullPathName();

    // Reported as -1 for an empty path, a failed stat or a file above INT_MAX; a null or
    // zero-sized buffer still gets the real size.
    int size = -1;
    int count = 0;
    struct _stat64 info {};

    if (path.isNotEmpty() && ::_wstat64 (path.toWideCharPointer(), &info) == 0 && info.st_size <= INT_MAX)
    {
        size = (int) info.st_size;

        if (size > 0 && buffer != nullptr && bufferSize > 0)
        {
            if (auto* stream = ::_wfopen (path.toWideCharPointer(), L"rb"))
            {
                count = (int) std::fread (buffer, 1, (size_t) juce::jmin (bufferSize, size), stream);
                std::fclose (stream);
            }
        }
    }

    if (outFileSize != nullptr)
        *outFileSize = size;

    return count;
}
