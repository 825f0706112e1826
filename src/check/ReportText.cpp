#include "ReportText.h"

namespace
{
/** The length of the UTF-8 sequence that bytes starts with, as RFC 3629 allows it (no overlong
    forms, no surrogates, nothing above U+10FFFF); 0 when the first byte is not part of text. */
size_t sequenceLength (const unsigned char* bytes, size_t available)
{
    const auto lead = bytes[0];

    if (lead < 0x80)
        return 1;

    size_t length = 0;
    unsigned char lowest = 0x80, highest = 0xbf;

    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3, lowest = lead == 0xe0 ? 0xa0 : 0x80, highest = lead == 0xed ? 0x9f : 0xbf;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4, lowest = lead == 0xf0 ? 0x90 : 0x80, highest = lead == 0xf4 ? 0x8f : 0xbf;
    else
        return 0;

    if (length > available || bytes[1] < lowest || bytes[1] > highest)
        return 0;

    for (size_t i = 2; i < length; ++i)
        if ((bytes[i] & 0xc0) != 0x80)
            return 0;

    return length;
}

/** Calls onCharacter (c) for each character of bytes, and onByte (b) for each byte that is not
    part of UTF-8 text. */
template <typename OnCharacter, typename OnByte>
void decode (const std::string& bytes, OnCharacter&& onCharacter, OnByte&& onByte)
{
    const auto* data = reinterpret_cast<const unsigned char*> (bytes.data());

    for (size_t i = 0; i < bytes.size();)
    {
        if (const auto length = sequenceLength (data + i, bytes.size() - i); length > 0)
        {
            onCharacter (juce::CharPointer_UTF8 (bytes.data() + i).getAndAdvance());
            i += length;
        }
        else
        {
            onByte (data[i++]);
        }
    }
}

bool isControl (juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}
} // namespace

juce::String ReportText::forTerminal (const std::string& bytes)
{
    juce::String text;
    const auto escape = [&text] (unsigned int code) { text << "\\x" << juce::String::toHexString ((int) code).paddedLeft ('0', 2); };

    decode (bytes,
            [&] (juce::juce_wchar c)
            {
                if (c == '\\')
                    text << "\\\\";
                else if (isControl (c) && c < 0x80)
                    escape ((unsigned int) c);
                else if (isControl (c))
                    text << "\\u" << juce::String::toHexString ((int) c).paddedLeft ('0', 4);
                else
                    text += c;
            },
            escape);

    return text;
}

juce::String ReportText::withReplacements (const std::string& bytes)
{
    juce::String text;
    decode (bytes, [&] (juce::juce_wchar c) { text += c; }, [&] (unsigned char) { text += (juce::juce_wchar) 0xfffd; });
    return text;
}
