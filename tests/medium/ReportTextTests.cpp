#include "ReportText.h"

#include <gtest/gtest.h>

TEST (ReportText, EscapesWhatATerminalWouldActOnAndKeepsText)
{
    struct Case { const char* what; std::string bytes; const char* forTerminal; };
    const Case cases[] = {
        { "plain text",          "Tonmere 4 \xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5", "Tonmere 4 \xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5" },
        { "escape sequence",     "a\x1b[2Jb", "a\\x1b[2Jb" },
        { "C1 control",          "a\xc2\x9b" "2J", "a\\u009b2J" },
        { "backslash",           "a\\x1b", "a\\\\x1b" },
        { "stray bytes",         "bad\xff\xfe", "bad\\xff\\xfe" },
        { "cut-off sequence",    "end\xe2\x82", "end\\xe2\\x82" },
        { "overlong slash",      "\xc0\xaf", "\\xc0\\xaf" },
        { "surrogate",           "\xed\xa0\x80", "\\xed\\xa0\\x80" },
        { "above U+10FFFF",      "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80" },
    };

    // Expected texts go through fromUTF8 because juce::String's plain char constructor takes ASCII
    // only.
    for (const auto& c : cases)
        EXPECT_EQ (ReportText::forTerminal (c.bytes), juce::String::fromUTF8 (c.forTerminal)) << c.what;
}

TEST (ReportText, ReplacesEachByteThatIsNotText)
{
    // The cut-off E2 82 gives two U+FFFD, one per byte, not one for the sequence.
    EXPECT_EQ (ReportText::withReplacements ("bad\xff\xfe.\xe2\x82"),
               juce::String::fromUTF8 ("bad\xef\xbf\xbd\xef\xbf\xbd.\xef\xbf\xbd\xef\xbf\xbd"));
    // The newline stays, though it is a control character.
    EXPECT_EQ (ReportText::withReplacements ("ok \xc3\xa9\n"), juce::String::fromUTF8 ("ok \xc3\xa9\n"));
}

// Windows paths are parted by backslashes and never hold "<": its escapes are bracketed, so a
// folder named "x1b" below "C:" stays apart from an escape character.
TEST (ReportText, BracketsEscapesWherePathsAreWrittenWithBackslashes)
{
    struct Case { const char* what; std::string bytes; const char* forTerminal; };
    // U+ marks a decoded character, 0x a raw byte.
    const Case cases[] = {
        { "path",            "Z:\\Media\\ORLO \xc3\xa9\\Tonmere_4_1_2", "Z:\\Media\\ORLO \xc3\xa9\\Tonmere_4_1_2" },
        { "server's share",  "\\\\server\\share\\x1b", "\\\\server\\share\\x1b" },
        { "escape sequence", "C:\\a\x1b[2Jb", "C:\\a<U+001B>[2Jb" },
        { "C1 control",      "C:\\a\xc2\x9b" "2J", "C:\\a<U+009B>2J" },
        { "stray byte",      "C:\\bad\xff", "C:\\bad<0xFF>" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ReportText::forTerminal (c.bytes, ReportText::Notation::angleBrackets), juce::String::fromUTF8 (c.forTerminal)) << c.what;
}
