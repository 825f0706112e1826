#include "TypefaceResolver.h"

#include "FontFileTypeface.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <future>
#include <malloc.h>
#include <map>
#include <memory>

namespace Tarvel
{
namespace
{
struct PatternDeleter { void operator() (FcPattern* p) const { FcPatternDestroy (p); } };
struct FontSetDeleter { void operator() (FcFontSet* s) const { FcFontSetDestroy (s); } };

/** The framework's generic family placeholders, in fontconfig's spelling. */
juce::String concreteFamily (const juce::Font& font, const juce::String& defaultSansName)
{
    const auto requested = font.getTypefaceName();

    if (requested == juce::Font::getDefaultSansSerifFontName())
        return defaultSansName.isNotEmpty() ? defaultSansName : juce::String ("sans-serif");

    if (requested == juce::Font::getDefaultSerifFontName())
        return "serif";

    if (requested == juce::Font::getDefaultMonospacedFontName())
        return "monospace";

    return requested;
}

/** fontconfig's form of a language tag: "ja_JP" → "ja-jp". */
juce::String normalisedLanguage (const juce::String& language)
{
    return language.trim().toLowerCase().replaceCharacter ('_', '-');
}

std::unique_ptr<FcPattern, PatternDeleter> makePattern (FcConfig* config, const juce::String& family,
                                                       bool bold, bool italic, const juce::String& language)
{
    std::unique_ptr<FcPattern, PatternDeleter> pattern (FcPatternCreate());
    FcPatternAddString (pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*> (family.toRawUTF8()));
    FcPatternAddInteger (pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger (pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);

    if (language.isNotEmpty())
        FcPatternAddString (pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*> (language.toRawUTF8()));

    FcConfigSubstitute (config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute (pattern.get());
    return pattern;
}

bool coversLanguage (FcPattern* font, const juce::String& language)
{
    FcLangSet* languages = nullptr;

    if (FcPatternGetLangSet (font, FC_LANG, 0, &languages) != FcResultMatch)
        return false;

    return FcLangSetHasLang (languages, reinterpret_cast<const FcChar8*> (language.toRawUTF8())) != FcLangDifferentLang;
}

TypefaceResolver::Face faceOf (FcPattern* font)
{
    FcChar8* path = nullptr;
    int index = 0;

    if (FcPatternGetString (font, FC_FILE, 0, &path) != FcResultMatch)
        return {};

    FcPatternGetInteger (font, FC_INDEX, 0, &index);
    return { juce::File (juce::String::fromUTF8 (reinterpret_cast<const char*> (path))), index };
}

/** "Maru" (Japanese for round) or "Rounded" in a family name marks a rounded gothic. */
bool isRoundedName (const juce::String& family)
{
    return family.containsIgnoreCase ("Maru") || family.containsIgnoreCase ("Rounded");
}

/** Any of the face's family names, which fontconfig lists in several languages. */
bool isRoundedFace (FcPattern* font)
{
    FcChar8* name = nullptr;

    for (int i = 0; FcPatternGetString (font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (isRoundedName (juce::String::fromUTF8 (reinterpret_cast<const char*> (name))))
            return true;

    return false;
}

/** Monospaced and dual-width faces set Latin text like a terminal. */
bool isProportional (FcPattern* font)
{
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger (font, FC_SPACING, 0, &spacing);
    return spacing == FC_PROPORTIONAL;
}

/** A face named in languages besides English, but not in this one, was made for another
    language: a Chinese face covers Japanese text too, with Chinese forms of shared characters. */
bool isMadeForAnotherLanguage (FcPattern* font, const juce::String& language)
{
    const auto primary = language.upToFirstOccurrenceOf ("-", false, false);
    FcChar8* nameLanguage = nullptr;
    bool namedInAnother = false;

    for (int i = 0; FcPatternGetString (font, FC_FAMILYLANG, i, &nameLanguage) == FcResultMatch; ++i)
    {
        const auto named = juce::String::fromUTF8 (reinterpret_cast<const char*> (nameLanguage)).upToFirstOccurrenceOf ("-", false, false);

        if (named == primary)
            return false;

        namedInAnother = namedInAnother || named != "en";
    }

    return namedInAnother;
}

/** How well a face suits a request, most important first: it covers the language, it is
    proportional, it was not made for another language, and it is a rounded gothic where one is
    asked for. Proportion outranks roundness: a rounded face with fixed-width Latin letters
    sets Latin text like a terminal. 0 is best. */
struct Preference
{
    static constexpr int best = 0;
    static constexpr int worst = 15;

    juce::String language;
    bool roundedWanted;

    int rank (FcPattern* font) const { return rankBelow (font, worst + 1); }

    /** The rank, or limit when it cannot be below limit: the weightiest tests come first, and the
        costly name tests are skipped for faces that have lost already. */
    int rankBelow (FcPattern* font, int limit) const
    {
        int rank = language.isNotEmpty() && ! coversLanguage (font, language) ? 8 : 0;
        rank += rank < limit && ! isProportional (font) ? 4 : 0;
        rank += rank < limit && language.isNotEmpty() && isMadeForAnotherLanguage (font, language) ? 2 : 0;
        rank += rank < limit && roundedWanted && ! isRoundedFace (font) ? 1 : 0;
        return std::min (rank, limit);
    }
};

/** The best face in a configuration (null: fontconfig's own) for family, style and language. */
TypefaceResolver::Face matchFace (FcConfig* config, const juce::String& family, bool bold, bool italic,
                                  const juce::String& language)
{
    const auto lang = normalisedLanguage (language);
    const auto pattern = makePattern (config, family, bold, italic, lang);
    const Preference preference { lang, isRoundedName (family) };

    FcResult result = FcResultNoMatch;

    // The best match is usually right and much cheaper than sorting every installed face.
    if (const std::unique_ptr<FcPattern, PatternDeleter> best (FcFontMatch (config, pattern.get(), &result)); best != nullptr)
        if (const auto face = faceOf (best.get()); face.exists() && preference.rank (best.get()) == Preference::best)
            return face;

    // Untrimmed: trimming drops faces that add no characters, such as the proportional sibling
    // of a fixed-width face.
    const std::unique_ptr<FcFontSet, FontSetDeleter> sorted (FcFontSort (config, pattern.get(), FcFalse, nullptr, &result));

    if (sorted == nullptr)
        return {};

    // The family alias can outrank the language (Helvetica → a Latin-only face), so among
    // fontconfig's order the first face of the best rank wins.
    TypefaceResolver::Face chosen;
    auto chosenRank = Preference::worst + 1;

    for (int i = 0; i < sorted->nfont && chosenRank != Preference::best; ++i)
    {
        const auto rank = preference.rankBelow (sorted->fonts[i], chosenRank);

        if (rank < chosenRank)
            if (const auto face = faceOf (sorted->fonts[i]); face.exists())
                chosen = face, chosenRank = rank;
    }

    return chosen;
}

} // namespace

TypefaceResolver::Face TypefaceResolver::findFace (const juce::String& family, bool bold, bool italic,
                                                   const juce::String& language)
{
    return matchFace (nullptr, family, bold, italic, language);
}

namespace
{
/** fontconfig's configuration describes every installed font (about half a megabyte here):
    it is loaded for a batch of matches and released again, since nothing needs it later. */
struct ConfigDeleter { void operator() (FcConfig* c) const { FcConfigDestroy (c); } };

class LoadedConfig
{
public:
    LoadedConfig() : m_config (FcInitLoadConfigAndFonts()) {}

    ~LoadedConfig()
    {
        m_config.reset();
        malloc_trim (0);  // hands the freed descriptions back, also from a helper thread's arena
    }

    FcConfig* get() const noexcept { return m_config.get(); }

private:
    std::unique_ptr<FcConfig, ConfigDeleter> m_config;
};

/** Runs work on a helper thread that allocates from the main arena: an arena of its own
    would keep its pages after the work is done. */
template <typename Work>
auto startHelper (Work&& work)
{
    mallopt (M_ARENA_MAX, 1);
    return std::async (std::launch::async, std::forward<Work> (work));
}

/** Fontconfig's substitution rules make each match costly, and the framework asks for the
    same face under several names and styles (the default sans, the name it stands for, and
    bold where a family has no bold face): matches and opened faces last for the run.
    Message thread only, except the preparation, which the next use waits for. */
class FaceCache
{
public:
    ~FaceCache()
    {
        // Helpers still running finish first; nothing new is loaded on the way out.
        waitForPreparation();

        if (m_aheadConfig.valid())
            m_aheadConfig.get();
    }

    void loadConfigAhead()
    {
        if (! m_aheadConfig.valid() && ! m_preparation.valid())
            m_aheadConfig = startHelper ([] { return std::make_unique<LoadedConfig>(); });
    }

    void prepare (const juce::String& family, const juce::String& language)
    {
        waitForPreparation();

        m_preparation = startHelper ([this, family, language, ahead = std::move (m_aheadConfig)]() mutable
        {
            const auto config = ahead.valid() ? ahead.get() : std::make_unique<LoadedConfig>();

            // Opening a face reads its tables, which for a large collection takes a while too.
            for (const auto bold : { false, true })
                open (match (config->get(), family, bold, false, language));
        });
    }

    juce::Typeface::Ptr typefaceFor (const juce::String& family, bool bold, bool italic, const juce::String& language)
    {
        waitForPreparation();
        return open (faceFor (family, bold, italic, language));
    }

private:
    static juce::String keyOf (const juce::String& family, bool bold, bool italic, const juce::String& language)
    {
        return family + "|" + juce::String ((int) bold) + juce::String ((int) italic) + "|" + language;
    }

    void waitForPreparation()
    {
        if (m_preparation.valid())
            m_preparation.get();
    }

    juce::Typeface::Ptr open (const TypefaceResolver::Face& face)
    {
        const auto key = face.file.getFullPathName() + "|" + juce::String (face.index);

        if (const auto found = m_opened.find (key); found != m_opened.end())
            return found->second;

        auto typeface = FontFileTypeface::open (face.file, face.index);

        // With no font installed at all, text draws nothing rather than asking the framework.
        return m_opened[key] = typeface != nullptr ? typeface : new juce::CustomTypeface();
    }

    /** The configuration loaded ahead, or a fresh one. */
    std::unique_ptr<LoadedConfig> takeConfig()
    {
        return m_aheadConfig.valid() ? m_aheadConfig.get() : std::make_unique<LoadedConfig>();
    }

    TypefaceResolver::Face match (FcConfig* config, const juce::String& family, bool bold, bool italic,
                                  const juce::String& language)
    {
        return m_matches[keyOf (family, bold, italic, language)] = matchFace (config, family, bold, italic, language);
    }

    TypefaceResolver::Face faceFor (const juce::String& family, bool bold, bool italic, const juce::String& language)
    {
        if (const auto found = m_matches.find (keyOf (family, bold, italic, language)); found != m_matches.end())
            return found->second;

        return match (takeConfig()->get(), family, bold, italic, language);
    }

    std::map<juce::String, TypefaceResolver::Face> m_matches;
    std::map<juce::String, juce::Typeface::Ptr> m_opened;
    std::future<std::unique_ptr<LoadedConfig>> m_aheadConfig;
    std::future<void> m_preparation;
};

FaceCache& faceCache()
{
    static FaceCache cache;
    return cache;
}
} // namespace

void TypefaceResolver::loadConfigurationAhead()
{
    faceCache().loadConfigAhead();
}

void TypefaceResolver::prepare (const juce::String& defaultSansName, const juce::String& language)
{
    faceCache().prepare (defaultSansName, language);
}

juce::Typeface::Ptr TypefaceResolver::resolve (const juce::Font& font,
                                               const juce::String& defaultSansName,
                                               const juce::String& language)
{
    return faceCache().typefaceFor (concreteFamily (font, defaultSansName), font.isBold(), font.isItalic(), language);
}

} // namespace Tarvel
