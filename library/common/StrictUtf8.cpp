/*
 * Walks text one sequence at a time: the lead byte fixes the length and the second byte's range,
 * and one bad sequence rejects the whole.
 */
#include "StrictUtf8.h"

size_t StrictUtf8::sequenceLength (const unsigned char* bytes, size_t available)
{
    const auto lead = bytes[0];

    if (lead < 0x80)
        return 1;

    size_t length = 0;
    unsigned char lowest = 0x80, highest = 0xbf;

    // Four leads narrow the second byte: e0 80 80 fails because 80 is below a0.
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3, lowest = lead == 0xe0 ? 0xa0 : 0x80, highest = lead == 0xed ? 0x9f : 0xbf;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4, lowest = lead == 0xf0 ? 0x90 : 0x80, highest = lead == 0xf4 ? 0x8f : 0xbf;
    else
        return 0;

    // Length is tested first, so a sequence cut off at the end is refused before bytes[1] is read.
    if (length > available || bytes[1] < lowest || bytes[1] > highest)
        return 0;

    for (size_t i = 2; i < length; ++i)
        if ((bytes[i] & 0xc0) != 0x80)
            return 0;

    return length;
}

bool StrictUtf8::isValid (const char* bytes, size_t count)
{
    const auto* data = reinterpret_cast<const unsigned char*> (bytes);

    for (size_t i = 0; i < count;)
    {
        const auto length = sequenceLength (data + i, count - i);

        if (length == 0)
            return false;

        i += length;
    }

    return true;
}
