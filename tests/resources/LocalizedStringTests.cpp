#include "FixturePackage.h"

#include <gtest/gtest.h>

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

TEST (LocalizedString, ATextReachesTheScreenCutToTheLimit)
{
    FixturePackage package;
    const auto longText = juce::String::repeatedString (juce::String::fromUTF8 ("日##"), 100000);
    package.writeTable ("<Long Text=\"" + longText + "\"/><Short Text=\"Close\"/>");
    const auto resources = package.open();

    const auto text = resources->GetLocalizedString ("Long");
    EXPECT_EQ (text.length(), CPLWResource::maximumTextLength);
    EXPECT_TRUE (text.startsWith (juce::String::fromUTF8 ("日\n日\n")));
    EXPECT_EQ (resources->GetLocalizedString ("Short"), "Close");
}
