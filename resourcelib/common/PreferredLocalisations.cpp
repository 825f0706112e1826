#include "PreferredLocalisations.h"

namespace
{
const char* const developmentLocalisation = "en";

/** The Traditional Chinese table's folder; "zh" alone holds Simplified Chinese. */
const char* const traditionalChinese = "zh_TW";

/** "C", "POSIX" and their codeset forms state no language. */
bool statesNoLanguage (const juce::String& locale)
{
    const auto base = locale.upToFirstOccurrenceOf (".", false, false)
                            .upToFirstOccurrenceOf ("@", false, false);
    return base.isEmpty() || base == "C" || base == "POSIX";
}

/** A language tag names a folder beside the others: letters, digits, '_' and '-' only, so
    that no setting can make it a path. */
bool isLanguageTag (const juce::String& tag)
{
    return tag.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-");
}

/** ll_CC.codeset@modifier → "ll_CC", "ll" (only "ll" when there is no territory); nothing for
    a value that is no language tag. */
void addReductions (const juce::String& locale, juce::StringArray& into)
{
    if (statesNoLanguage (locale))
        return;

    const auto languageAndTerritory = locale.upToFirstOccurrenceOf (".", false, false)
                                            .upToFirstOccurrenceOf ("@", false, false);

    if (! isLanguageTag (languageAndTerritory))
        return;

    const auto language = languageAndTerritory.upToFirstOccurrenceOf ("_", false, false);

    into.addIfNotAlreadyThere (languageAndTerritory);

    // Hong Kong and Macau write Traditional Chinese, as Taiwan does: their own folder first,
    // then Taiwan's, before the language's Simplified table.
    if (languageAndTerritory == "zh_HK" || languageAndTerritory == "zh_MO")
        into.addIfNotAlreadyThere (traditionalChinese);

    into.addIfNotAlreadyThere (language);
}

juce::String messagesLocale (const PreferredLocalisations::Lookup& lookup)
{
    for (auto* variable : { "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        const auto value = lookup (variable);

        if (value.isNotEmpty())
            return value;
    }

    return {};
}

/** A BCP 47 tag as Windows states it ("ja-JP", "zh-Hant-HK", "de") in the locale form the
    folders are named by ("ja_JP", "zh_HK", "de"); a Chinese tag written in Traditional script
    names Taiwan's folder when no territory of its own says so. */
juce::String localeForLanguageTag (const juce::String& tag)
{
    const auto subtags = juce::StringArray::fromTokens (tag, "-_", {});

    if (subtags.isEmpty())
        return {};

    const auto language = subtags[0].toLowerCase();
    juce::String territory;
    bool traditionalScript = false;

    for (int i = 1; i < subtags.size(); ++i)
    {
        if (subtags[i].length() == 4)
            traditionalScript = traditionalScript || subtags[i].equalsIgnoreCase ("Hant");
        else if (subtags[i].length() == 2 && territory.isEmpty())
            territory = subtags[i].toUpperCase();
    }

    if (language == "zh" && traditionalScript && territory.isEmpty())
        territory = "TW";

    return territory.isEmpty() ? language : language + "_" + territory;
}
} // namespace

juce::StringArray PreferredLocalisations::fromVariables (const Lookup& lookup)
{
    juce::StringArray result;
    const auto locale = messagesLocale (lookup);

    // gettext ignores LANGUAGE when the messages locale is "C" or "POSIX" (but not C.UTF-8).
    if (locale.isNotEmpty() && locale != "C" && locale != "POSIX")
        for (const auto& entry : juce::StringArray::fromTokens (lookup ("LANGUAGE"), ":", {}))
            addReductions (entry, result);

    addReductions (locale, result);
    result.addIfNotAlreadyThere (developmentLocalisation);
    return result;
}

juce::StringArray PreferredLocalisations::fromLanguageTags (const juce::StringArray& tags)
{
    juce::StringArray result;

    for (const auto& tag : tags)
        addReductions (localeForLanguageTag (tag), result);

    result.addIfNotAlreadyThere (developmentLocalisation);
    return result;
}
