#include "LineBreaker.h"
#include "ShippedTableLook.h"

#include <gtest/gtest.h>

TEST (LineBreaker, BreaksBetweenWordsAndBetweenCjkCharactersOutsidePunctuation)
{
    ShippedTableLook look ("ja");
    const auto font = look.messageFont();
    // "_" stands for a no-break space, "##" for a line break.
    const auto decoded = [] (const char* text)
    {
        return juce::String::fromUTF8 (text).replace ("##", "\n").replaceCharacter ('_', (juce::juce_wchar) 0xa0);
    };
    const auto widthOf = [&] (const char* text) { return font.getStringWidthFloat (decoded (text)); };

    struct Case { const char* text; const char* fits; const char* expected; };
    const Case cases[] =
    {
        { "Tonmere Recording Studio",  "Tonmere_Recording",  "Tonmere_Recording##Studio" },
        { "あいうえおかきくけこさし",    "あいうえおかきくけこ", "あいうえおかきくけこ##さし" },
        // A full stop never starts a line, an opening bracket never ends one.
        { "あいうえおかきくけこ。",      "あいうえおかきくけこ", "あいうえおかきくけ##こ。" },
        { "あいうえおかきくけ「こ」",    "あいうえおかきくけ「", "あいうえおかきくけ##「こ」" },
        // Nor do the length mark and small kana, as Japanese text sets them.
        { "あいうえおかきくけこーさ",    "あいうえおかきくけこ", "あいうえおかきくけ##こーさ" },
        { "あいうえおかきくけこッさ",    "あいうえおかきくけこ", "あいうえおかきくけ##こッさ" },
        { "あいうえおかきくけこャさ",    "あいうえおかきくけこ", "あいうえおかきくけ##こャさ" },
        { "Tonmere##あいう",            "Tonmere_あいう",      "Tonmere##あいう" },
        // A word too long for any line is broken between its letters.
        { "Installationsmedium",        "Installations",      "Installations##medium" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (TonmereSetup::LineBreaker::wrap (decoded (c.text), font, widthOf (c.fits)), decoded (c.expected)) << c.text;

    // The shipped fault: Japanese after a product name went onto a line of its own, too wide.
    const auto wrapped = TonmereSetup::LineBreaker::wrap (look.text ("Setup_TonmereRecordingStudioInstallerNotFound"), font, 388.0f);
    EXPECT_TRUE (wrapped.startsWith (decoded ("Tonmere_Recording_Studio_の"))) << wrapped;

    for (const auto& line : juce::StringArray::fromLines (wrapped))
        EXPECT_LE (font.getStringWidthFloat (line), 388.0f) << line;
}

TEST (LineBreaker, ABoxNarrowerThanOneGlyphGivesEachCharacterALine)
{
    ShippedTableLook look ("ja");
    const auto font = look.messageFont();
    const auto oneEach = [] (const juce::String& text)
    {
        juce::StringArray lines;
        for (auto c : text)
            lines.add (juce::String::charToString (c));
        return lines.joinIntoString ("\n");
    };

    for (const auto* text : { "Tonmere", "あいう" })
    {
        const auto word = juce::String::fromUTF8 (text);
        EXPECT_EQ (TonmereSetup::LineBreaker::wrap (word, font, 1.0f), oneEach (word)) << text;
    }
}
