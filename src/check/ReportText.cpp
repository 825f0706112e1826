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

juce::String hexDigits (unsigned int code, int count)
{
    return juce::String::toHexString ((int) code).paddedLeft ('0', count);
}

/** A byte that is not text: "\xff" or "<0xFF>". */
juce::String byteEscape (unsigned int code, ReportText::Notation notation)
{
    return notation == ReportText::Notation::backslash ? "\\x" + hexDigits (code, 2)
                                                       : "<0x" + hexDigits (code, 2).toUpperCase() + ">";
}

/** A control character: "\x1b" and "\u009b", or "<U+001B>" and "<U+009B>". */
juce::String controlEscape (juce::juce_wchar c, ReportText::Notation notation)
{
    if (notation == ReportText::Notation::angleBrackets)
        return "<U+" + hexDigits ((unsigned int) c, 4).toUpperCase() + ">";

    return c < 0x80 ? byteEscape ((unsigned int) c, notation) : "\\u" + hexDigits ((unsigned int) c, 4);
}
} // namespace

ReportText::Notation ReportText::notationHere()
{
    return juce::File::getSeparatorChar() == '\\' ? Notation::angleBrackets : Notation::backslash;
}

juce::String ReportText::forTerminal (const std::string& bytes, Notation notation)
{
    juce::String text;

    decode (bytes,
            [&] (juce::juce_wchar c)
            {
                // Where the backslash only escapes, it is escaped itself.
                if (c == '\\' && notation == Notation::backslash)
                    text << "\\\\";
                else if (isControl (c))
                    text << controlEscape (c, notation);
                else
                    text += c;
            },
            [&] (unsigned char byte) { text << byteEscape (byte, notation); });

    return text;
}

juce::String ReportText::withReplacements (const std::string& bytes)
{
    juce::String text;
    decode (bytes, [&] (juce::juce_wchar c) { text += c; }, [&] (unsigned char) { text += (juce::juce_wchar) 0xfffd; });
    return text;
}
