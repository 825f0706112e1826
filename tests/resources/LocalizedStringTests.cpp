/*
 * Checks how a caption key becomes text: which entry of a string table answers, how its text is
 * converted and cut, and which language's table is read. Each test writes tables into a
 * FixturePackage, opens it and compares what GetLocalizedString returns. Tables are written before
 * open() is called, and the test that adds tables one by one opens the package again after each.
 */
#include "FixturePackage.h"

#include <gtest/gtest.h>

#include <cstring>

TEST (LocalizedString, LooksUpDirectChildrenByKey)
{
    FixturePackage package;
    package.writeTable (juce::String::fromUTF8 (R"(
        <Button_Ok Text="O##K"/>
        <Three Text="a###b"/>
        <Four Text="####"/>
        <button_close Text="Close"/>
        <Lower text="lower-case attribute"/>
        <Setup_YourProduct Text="first"/>
        <Setup_YourProduct Text="second"/>
        <Outer Text="outer"><Inner Text="nested"/></Outer>
        <NoText Other="x"/>
        <Japanese Text="インストール"/>)"));
    const auto resources = package.open();

    struct Case { const char* key; const char* expected; };
    // Pairs of # are taken from the left and each becomes a line break: "a###b" gives one break
    // and keeps the third #, "####" gives two. An entry without a Text attribute and a key without
    // an entry both give an empty string, so a caller cannot tell them apart.
    const Case cases[] = {
        { "Button_Ok",         "O\nK" },
        { "Three",             "a\n#b" },
        { "Four",              "\n\n" },
        { "Button_Close",      "Close" },                 // element name compared without case
        { "Lower",             "lower-case attribute" },  // attribute name too
        { "Setup_YourProduct", "first" },                 // the first of two entries wins
        { "Inner",             "" },                      // only direct children are entries
        { "NoText",            "" },
        { "Absent",            "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (resources->GetLocalizedString (c.key), juce::String::fromUTF8 (c.expected)) << c.key;

    EXPECT_EQ (resources->GetLocalizedString ("Japanese"), juce::String::fromUTF8 ("インストール"));
}

TEST (LocalizedString, PrefersTheUsersLanguageThenEnglishThenUnlocalised)
{
    // Each write below adds a table that ranks above those already there, which stay in place. At
    // the last check all four are present, so "ja_JP" wins by rank and not for want of another.
    FixturePackage package ({ "ja_JP", "ja", "en" });
    package.writeTable ("<Common_Language Text=\"top\"/>", {});
    EXPECT_EQ (package.open()->GetLocalizedString ("Common_Language"), "top");

    package.writeTable ("<Common_Language Text=\"en\"/>", "en");
    EXPECT_EQ (package.open()->GetLocalizedString ("Common_Language"), "en");

    package.writeTable ("<Common_Language Text=\"ja\"/>", "ja");
    EXPECT_EQ (package.open()->GetLocalizedString ("Common_Language"), "ja");

    package.writeTable ("<Common_Language Text=\"ja_JP\"/>", "ja_JP");
    EXPECT_EQ (package.open()->GetLocalizedString ("Common_Language"), "ja_JP");
}

// A table that cannot be decoded is passed over like a missing one: one bad byte must not blank
// every caption. The bytes go inside a string, where nothing but the decoder sees them.
TEST (LocalizedString, ATableThatCannotBeDecodedGivesWayToTheNextInTheLanguageOrder)
{
    // Works on raw bytes, because the damaged sequences are not valid UTF-8. The caption begins
    // with the language's name, so the result shows which table answered. The length comes from
    // strlen, so bytesInText must hold no zero byte; C0 80 is two nonzero bytes and goes in whole.
    const auto tableWith = [] (const char* language, const char* bytesInText)
    {
        const auto text = juce::String ("<?xml version=\"1.0\"?><T><Common_Language Text=\"") + language;
        juce::MemoryBlock table (text.toRawUTF8(), text.getNumBytesAsUTF8());
        table.append (bytesInText, std::strlen (bytesInText));
        table.append ("\"/></T>", 6);
        return table;
    };

    const auto good = [&] (const char* language) { return tableWith (language, ""); };
    struct Case { const char* what; juce::MemoryBlock german, english; const char* expected; };
    // With both languages damaged the unlocalised table answers; with only English damaged German
    // still does, so a bad table further down the order does no harm.
    const Case cases[] = {
        { "FF FE",                       tableWith ("de", "\xff\xfe"), good ("en"),                    "en" },
        { "overlong NUL C0 80",          tableWith ("de", "\xc0\x80"), good ("en"),                    "en" },
        // The framework's own check takes this for an "A".
        { "overlong C1 81",              tableWith ("de", "\xc1\x81"), good ("en"),                    "en" },
        { "a surrogate",                 tableWith ("de", "\xed\xa0\x80"), good ("en"),               "en" },
        { "English damaged too",         tableWith ("de", "\xff\xfe"), tableWith ("en", "\xc0\x80"), "top" },
        { "German intact",               good ("de"),                  tableWith ("en", "\xff\xfe"), "de" },
    };

    for (const auto& c : cases)
    {
        FixturePackage package ({ "de", "en" });
        package.writeTable ("<Common_Language Text=\"top\"/>", {});
        package.write ("de.lproj/LocalizableStrings.xml", c.german);
        package.write ("en.lproj/LocalizableStrings.xml", c.english);
        EXPECT_EQ (package.open()->GetLocalizedString ("Common_Language"), juce::String (c.expected)) << c.what;
    }
}

TEST (LocalizedString, ATextReachesTheScreenCutToTheLimit)
{
    FixturePackage package;
    // This makes 300,000 characters, or 200,000 once each ## is a line break; the limit must not
    // exceed that for the length check below to hold. It counts characters, not bytes: 日 alone
    // takes three bytes in UTF-8.
    const auto longText = juce::String::repeatedString (juce::String::fromUTF8 ("日##"), 100000);
    package.writeTable ("<Long Text=\"" + longText + "\"/><Short Text=\"Close\"/>");
    const auto resources = package.open();

    const auto text = resources->GetLocalizedString ("Long");
    EXPECT_EQ (text.length(), CPLWResource::maximumTextLength);
    EXPECT_TRUE (text.startsWith (juce::String::fromUTF8 ("日\n日\n")));
    EXPECT_EQ (resources->GetLocalizedString ("Short"), "Close");
}

TEST (LocalizedString, AKeyTheChosenTableLacksIsReadInEnglish)
{
    FixturePackage package ({ "ja", "en" });
    package.writeTable ("<Common_Language Text=\"top\"/><Only_Top Text=\"top only\"/>", {});
    package.writeTable ("<Common_Language Text=\"en\"/><Button_Close Text=\"Close\"/><Menu_Item_Exit Text=\"Quit\"/>", "en");
    package.writeTable (juce::String::fromUTF8 ("<Button_Close Text=\"閉じる\"/>"), "ja");
    const auto resources = package.open();

    struct Case { const char* key; const char* expected; };
    // English stands in key by key, while "ja" stays the chosen table for the keys it has.
    // Only_Top comes back empty although the unlocalised table holds it.
    const Case cases[] = {
        { "Button_Close",    "閉じる" },  // the chosen table's own text
        { "Menu_Item_Exit",  "Quit" },    // missing from it: the English text
        { "Common_Language", "en" },
        { "Only_Top",        "" },        // only English stands in, not the unlocalised table
    };

    for (const auto& c : cases)
        EXPECT_EQ (resources->GetLocalizedString (c.key), juce::String::fromUTF8 (c.expected)) << c.key;
}
