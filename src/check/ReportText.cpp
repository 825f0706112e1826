#include "ReportText.h"

namespace
{
/** The length of the UTF-8 sequence that starts with lead, or 0 for a byte that starts none. */
size_t sequenceLength (unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

/** Calls onCharacter (c) for each character of bytes, and onByte (b) for each byte that is not
    part of valid UTF-8 text. */
template <typename OnCharacter, typename OnByte>
void decode (const std::string& bytes, OnCharacter&& onCharacter, OnByte&& onByte)
{
    for (size_t i = 0; i < bytes.size();)
    {
        const auto length = sequenceLength ((unsigned char) bytes[i]);

        if (length > 0 && i + length <= bytes.size()
            && juce::CharPointer_UTF8::isValidString (bytes.data() + i, (int) length))
        {
            onCharacter (juce::CharPointer_UTF8 (bytes.data() + i).getAndAdvance());
            i += length;
        }
        else
        {
            onByte ((unsigned char) bytes[i]);
            ++i;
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
