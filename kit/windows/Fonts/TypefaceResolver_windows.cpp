#include "TypefaceResolver.h"

#include <windows.h>

#include <map>

namespace Tarvel
{
namespace
{
/** The character set GDI files a language's faces under; ANSI for every language written in
    Latin letters. */
BYTE charsetFor (const juce::String& language)
{
    if (language.startsWith ("ja"))
        return SHIFTJIS_CHARSET;

    if (language.startsWith ("ko"))
        return HANGUL_CHARSET;

    if (language == "zh_TW" || language == "zh_HK" || language == "zh_MO")
        return CHINESEBIG5_CHARSET;

    if (language.startsWith ("zh"))
        return GB2312_CHARSET;

    return ANSI_CHARSET;
}

/** The families GDI lists under a character set, each with whether its letters are
    proportional; vertical-writing aliases ("@…") left out. */
std::map<juce::String, bool> familiesWith (HDC dc, BYTE charset)
{
    LOGFONTW wanted {};
    wanted.lfCharSet = charset;
    std::map<juce::String, bool> families;

    EnumFontFamiliesExW (dc, &wanted, [] (const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD, LPARAM into) -> int
    {
        // The flag's name says the opposite of what it means: set for variable pitch.
        if (font->lfFaceName[0] != L'@')
            (*reinterpret_cast<std::map<juce::String, bool>*> (into))[juce::String (font->lfFaceName)]
                = (metrics->tmPitchAndFamily & TMPF_FIXED_PITCH) != 0;

        return 1;
    }, reinterpret_cast<LPARAM> (&families), 0);

    return families;
}

/** The face GDI's own font mapper gives the family in the character set. */
juce::String mappedFamily (HDC dc, const juce::String& family, BYTE charset)
{
    LOGFONTW wanted {};
    wanted.lfCharSet = charset;
    wanted.lfHeight = -16;
    family.copyToUTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (wanted.lfFaceName), sizeof (wanted.lfFaceName));

    const auto font = CreateFontIndirectW (&wanted);
    const auto previous = SelectObject (dc, font);
    WCHAR name[LF_FACESIZE] {};
    GetTextFaceW (dc, LF_FACESIZE, name);
    SelectObject (dc, previous);
    DeleteObject (font);
    return juce::String (name);
}

/** The family to draw the language's text in: the requested one where it holds the
    language's characters and Latin letters too (the tables mix both), else the one GDI maps
    it to, else the first installed face that holds both; proportional faces before those
    whose Latin is fixed-width. A face with the script alone (a fallback collection) would
    leave the Latin letters to chance. */
juce::String familyFor (const juce::String& family, const juce::String& language)
{
    const auto dc = CreateCompatibleDC (nullptr);
    const auto charset = charsetFor (language);
    const auto mapped = mappedFamily (dc, family, charset);

    if (charset == ANSI_CHARSET)
    {
        DeleteDC (dc);
        return mapped;
    }

    const auto withScript = familiesWith (dc, charset);
    const auto withLatin = familiesWith (dc, ANSI_CHARSET);
    DeleteDC (dc);

    juce::StringArray candidates { family, mapped };

    for (const auto& [name, proportional] : withScript)
        candidates.add (name);

    for (const auto needsProportional : { true, false })
        for (const auto& candidate : candidates)
            if (const auto found = withScript.find (candidate); found != withScript.end()
                    && withLatin.count (candidate) > 0 && (found->second || ! needsProportional))
                return candidate;

    return mapped;
}

juce::String concreteFamily (const juce::Font& font, const juce::String& defaultSansName)
{
    const auto requested = font.getTypefaceName();

    if (requested == juce::Font::getDefaultSansSerifFontName() && defaultSansName.isNotEmpty())
        return defaultSansName;

    return requested;
}

/** Matches are costly and the framework asks for the same face many times: they last the run. */
class FaceCache
{
public:
    juce::Typeface::Ptr typefaceFor (const juce::String& family, bool bold, bool italic, const juce::String& language)
    {
        const auto key = family + "|" + juce::String ((int) bold) + juce::String ((int) italic) + "|" + language;

        if (const auto found = m_typefaces.find (key); found != m_typefaces.end())
            return found->second;

        const auto style = juce::String (bold ? "Bold" : "Regular") + (italic ? " Italic" : "");
        juce::Font font (familyFor (family, language), 16.0f, juce::Font::plain);
        font.setTypefaceStyle (style);
        return m_typefaces[key] = juce::Typeface::createSystemTypefaceFor (font);
    }

private:
    std::map<juce::String, juce::Typeface::Ptr> m_typefaces;
};

FaceCache& faceCache()
{
    static FaceCache cache;
    return cache;
}
} // namespace

void TypefaceResolver::loadConfigurationAhead()
{
    // GDI's font list is the system's own, loaded already.
}

void TypefaceResolver::prepare (const juce::String& defaultSansName, const juce::String& language)
{
    for (const auto bold : { false, true })
        faceCache().typefaceFor (defaultSansName, bold, false, language);
}

juce::Typeface::Ptr TypefaceResolver::resolve (const juce::Font& font,
                                               const juce::String& defaultSansName,
                                               const juce::String& language)
{
    return faceCache().typefaceFor (concreteFamily (font, defaultSansName), font.isBold(), font.isItalic(), language);
}

} // namespace Tarvel
