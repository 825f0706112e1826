#pragma once

#include <cstddef>

/** UTF-8 as RFC 3629 defines it, the one rule for every text read from bytes (file names,
    string tables, reports): no overlong forms, no surrogates, nothing above U+10FFFF. The
    framework's own check lets overlong forms through, and its decoder then reads them as other
    characters: "\xc0\xaf" as "/". */
class StrictUtf8
{
public:
    /** The length of the sequence that bytes starts with; 0 when its first byte begins none. */
    static size_t sequenceLength (const unsigned char* bytes, size_t available);

    /** Whether the count bytes are text, every one of them. */
    static bool isValid (const char* bytes, size_t count);

private:
    StrictUtf8() = delete;
};
