#include "TypefaceResolver.h"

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

/** The font's file when the font is the file's first face, else the empty file. */
juce::File loadableFileOf (FcPattern* font)
{
    FcChar8* path = nullptr;
    int faceIndex = 0;
    FcPatternGetInteger (font, FC_INDEX, 0, &faceIndex);

    if (faceIndex != 0 || FcPatternGetString (font, FC_FILE, 0, &path) != FcResultMatch)
        return {};

    return juce::File (juce::String::fromUTF8 (reinterpret_cast<const char*> (path)));
}
} // namespace

juce::File TypefaceResolver::findFontFile (const juce::String& family, bool bold, bool italic,
                                           const juce::String& language)
{
    const auto lang = normalisedLanguage (language);
    const auto pattern = makePattern (family, bold, italic, lang);

    FcResult result = FcResultNoMatch;

    // The best match is usually right and much cheaper than sorting every installed face.
    if (const std::unique_ptr<FcPattern, PatternDeleter> best (FcFontMatch (nullptr, pattern.get(), &result)); best != nullptr)
    {
        const auto file = loadableFileOf (best.get());

        if (file != juce::File() && (lang.isEmpty() || coversLanguage (best.get(), lang)))
            return file;
    }

    const std::unique_ptr<FcFontSet, FontSetDeleter> sorted (FcFontSort (nullptr, pattern.get(), FcTrue, nullptr, &result));

    if (sorted == nullptr)
        return {};

    // The family alias can outrank the language (Helvetica → a Latin-only face), so the
    // best face that covers the language wins; with none, the best face at all.
    juce::File fallback;

    for (int i = 0; i < sorted->nfont; ++i)
    {
        const auto file = loadableFileOf (sorted->fonts[i]);

        if (file == juce::File())
            continue;

        if (lang.isEmpty() || coversLanguage (sorted->fonts[i], lang))
            return file;

        if (fallback == juce::File())
            fallback = file;
    }

    return fallback;
}

namespace
{
/** Fontconfig's substitution rules make each match costly, and the framework asks for the
    same face under several names (the default sans and the name it stands for). */
juce::File cachedFontFile (const juce::String& family, bool bold, bool italic, const juce::String& language)
{
    static std::map<juce::String, juce::File> matches;
    const auto key = family + "|" + juce::String ((int) bold) + juce::String ((int) italic) + "|" + language;

    const auto found = matches.find (key);
    if (found != matches.end())
        return found->second;

    return matches[key] = TypefaceResolver::findFontFile (family, bold, italic, language);
}
} // namespace

juce::Typeface::Ptr TypefaceResolver::resolve (const juce::Font& font,
                                               const juce::String& defaultSansName,
                                               const juce::String& language)
{
    const auto file = cachedFontFile (concreteFamily (font, defaultSansName), font.isBold(), font.isItalic(), language);
    juce::MemoryBlock data;

    if (! file.loadFileAsData (data) || data.isEmpty())
        return nullptr;

    juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    return face != nullptr && face->getName().isNotEmpty() ? face : nullptr;
}

} // namespace Tarvel
