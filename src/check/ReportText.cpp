#include "ReportText.h"

#include "StrictUtf8.h"

namespace
{
/** Calls onCharacter (c) for each character of bytes, and onByte (b) for each byte that is not
    part of text. */
template <typename OnCharacter, typename OnByte>
void decode (const std::string& bytes, OnCharacter&& onCharacter, OnByte&& onByte)
{
    const auto* data = reinterpret_cast<const unsigned char*> (bytes.data());

    for (size_t i = 0; i < bytes.size();)
    {
        if (const auto length = StrictUtf8::sequenceLength (data + i, bytes.size() - i); length > 0)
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
