#include "TypefaceResolver.h"

#include "FontFileTypeface.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>

namespace Tarvel
{
namespace
{
struct PatternDeleter { void operator() (FcPattern* p) const { FcPatternDestroy (p); } };
struct FontSetDeleter { void operator() (FcFontSet* s) const { FcFontSetDestroy (s); } };
struct LangSetDeleter { void operator() (FcLangSet* s) const { FcLangSetDestroy (s); } };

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

std::unique_ptr<FcPattern, PatternDeleter> makePattern (const juce::String& family, bool bold, bool italic,
                                                       const juce::String& language)
{
    std::unique_ptr<FcPattern, PatternDeleter> pattern (FcPatternCreate());
    FcPatternAddString (pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*> (family.toRawUTF8()));
    FcPatternAddInteger (pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger (pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);

    if (language.isNotEmpty())
        FcPatternAddString (pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*> (language.toRawUTF8()));

    FcConfigSubstitute (nullptr, pattern.get(), FcMatchPattern);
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

/** How well a face suits a request, most important first: it covers the language, it is
    proportional, and it is a rounded gothic where one is asked for. Proportion outranks
    roundness: a rounded face with fixed-width Latin letters sets Latin text like a terminal. 0 is best. */
struct Preference
{
    static constexpr int best = 0;
    static constexpr int worst = 7;

    juce::String language;
    bool roundedWanted;

    int rank (FcPattern* font) const
    {
        const auto uncovered = language.isNotEmpty() && ! coversLanguage (font, language);
        const auto notRounded = roundedWanted && ! isRoundedFace (font);
        return (uncovered ? 4 : 0) + (isProportional (font) ? 0 : 2) + (notRounded ? 1 : 0);
    }
};
} // namespace

TypefaceResolver::Face TypefaceResolver::findFace (const juce::String& family, bool bold, bool italic,
                                                   const juce::String& language)
{
    const auto lang = normalisedLanguage (language);
    const auto pattern = makePattern (family, bold, italic, lang);
    const Preference preference { lang, isRoundedName (family) };

    FcResult result = FcResultNoMatch;

    // The best match is usually right and much cheaper than sorting every installed face.
    if (const std::unique_ptr<FcPattern, PatternDeleter> best (FcFontMatch (nullptr, pattern.get(), &result)); best != nullptr)
        if (const auto face = faceOf (best.get()); face.exists() && preference.rank (best.get()) == Preference::best)
            return face;

    const std::unique_ptr<FcFontSet, FontSetDeleter> sorted (FcFontSort (nullptr, pattern.get(), FcTrue, nullptr, &result));

    if (sorted == nullptr)
        return {};

    // The family alias can outrank the language (Helvetica → a Latin-only face), so among
    // fontconfig's order the first face of the best rank wins.
    Face chosen;
    auto chosenRank = Preference::worst + 1;

    for (int i = 0; i < sorted->nfont && chosenRank != Preference::best; ++i)
    {
        const auto face = faceOf (sorted->fonts[i]);
        const auto rank = preference.rank (sorted->fonts[i]);

        if (face.exists() && rank < chosenRank)
            chosen = face, chosenRank = rank;
    }

    return chosen;
}

namespace
{
/** Fontconfig's substitution rules make each match costly, and the framework asks for the
    same face under several names and styles (the default sans, the name it stands for, and
    bold where a family has no bold face): matches and opened faces last for the run. */
class FaceCache
{
public:
    juce::Typeface::Ptr typefaceFor (const juce::String& family, bool bold, bool italic, const juce::String& language)
    {
        const auto face = faceFor (family, bold, italic, language);
        const auto key = face.file.getFullPathName() + "|" + juce::String (face.index);

        if (const auto found = m_opened.find (key); found != m_opened.end())
            return found->second;

        auto typeface = FontFileTypeface::open (face.file, face.index);

        // With no font installed at all, text draws nothing rather than asking the framework.
        return m_opened[key] = typeface != nullptr ? typeface : new juce::CustomTypeface();
    }

private:
    TypefaceResolver::Face faceFor (const juce::String& family, bool bold, bool italic, const juce::String& language)
    {
        const auto key = family + "|" + juce::String ((int) bold) + juce::String ((int) italic) + "|" + language;

        if (const auto found = m_matches.find (key); found != m_matches.end())
            return found->second;

        return m_matches[key] = TypefaceResolver::findFace (family, bold, italic, language);
    }

    std::map<juce::String, TypefaceResolver::Face> m_matches;
    std::map<juce::String, juce::Typeface::Ptr> m_opened;
};
} // namespace

juce::Typeface::Ptr TypefaceResolver::resolve (const juce::Font& font,
                                               const juce::String& defaultSansName,
                                               const juce::String& language)
{
    static FaceCache cache;
    return cache.typefaceFor (concreteFamily (font, defaultSansName), font.isBold(), font.isItalic(), language);
}

} // namespace Tarvel
