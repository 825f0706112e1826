#include "FontFileTypeface.h"
#include "OutlineInk.h"
#include "TypefaceResolver.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace
{
/** A face that make-test-face.py writes: a proportional face that fontconfig takes for
    Japanese, with "Maru" in its name as the launcher's Japanese request has. */
struct TestFace
{
    const char* family;
    int ideographHeight;   // of the reference ideograph, in units of a 1000-unit em
    int ascender, descender;
};

const TestFace soundFace { "Test Maru Sound", 850, 880, -120 };

const TestFace hostileFaces[] = {
    { "Test Maru One",   1,     880, -120 },   // measured so small that every text became a solid bar
    { "Test Maru Ten",   10,    880, -120 },
    { "Test Maru Giant", 32000, 880, -120 },   // so large that every text became invisible
    { "Test Maru Flat",  850,   800, 800 },    // no line height to divide by: nothing was drawn
};

/** The characters fontconfig requires of a Japanese face, one hexadecimal code a line. */
juce::String japaneseCharacters()
{
    const auto* characters = FcLangGetCharSet (reinterpret_cast<const FcChar8*> ("ja"));
    juce::StringArray codes;
    FcChar32 page[FC_CHARSET_MAP_SIZE], next = 0;

    for (auto base = FcCharSetFirstPage (characters, page, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage (characters, page, &next))
        for (FcChar32 word = 0; word < FC_CHARSET_MAP_SIZE; ++word)
            for (FcChar32 bit = 0; bit < 32; ++bit)
                if ((page[word] >> bit & 1) != 0)
                    codes.add (juce::String::toHexString ((int) (base + word * 32 + bit)));

    return codes.joinIntoString ("\n");
}

/** The test faces, installed in a fonts folder that fontconfig reads for this process alone (its
    XDG data folder, with a cache folder of its own), before anything asks fontconfig. */
class InstalledTestFaces : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE (fontsFolder().createDirectory());
        setenv ("XDG_DATA_HOME", m_root.getChildFile ("data").getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CACHE_HOME", m_root.getChildFile ("cache").getFullPathName().toRawUTF8(), 1);

        const auto characters = m_root.getChildFile ("japanese.txt");
        ASSERT_TRUE (characters.replaceWithText (japaneseCharacters()));

        for (const auto& face : hostileFaces)
            install (face, characters);

        install (soundFace, characters);
    }

    void TearDown() override { m_root.deleteRecursively(); }

    static juce::File fontsFolder() { return m_root.getChildFile ("data/fonts"); }

private:
    static void install (const TestFace& face, const juce::File& characters)
    {
        juce::ChildProcess maker;
        const juce::StringArray command { ORLO_DEBIAN_PYTHON, ORLO_MAKE_TEST_FACE,
                                          fontsFolder().getChildFile (juce::String (face.family).removeCharacters (" ") + ".ttf").getFullPathName(),
                                          face.family, juce::String (face.ideographHeight),
                                          juce::String (face.ascender), juce::String (face.descender),
                                          characters.getFullPathName() };
        ASSERT_TRUE (maker.start (command));
        const auto output = maker.readAllProcessOutput();
        ASSERT_EQ (maker.getExitCode(), 0u) << output << "(scripts/install-packages.sh test installs python3-fonttools)";
    }

    static inline const juce::File m_root { juce::File::createTempFile ("orlo-test-faces") };
};

const auto* const environment = ::testing::AddGlobalTestEnvironment (new InstalledTestFaces);

/** The installed face fontconfig finds for the family in Japanese, opened by the kit. */
juce::Typeface::Ptr openInstalled (const char* family)
{
    const auto face = Tarvel::TypefaceResolver::findFace (family, false, false, "ja");
    EXPECT_EQ (face.file.getParentDirectory(), InstalledTestFaces::fontsFolder()) << family;
    return Tarvel::FontFileTypeface::open (face.file, face.index);
}

/** Two ideographs and Latin letters: each face draws ideographs and Latin capitals as frames. */
const auto sample = juce::String::fromUTF8 ("\xe6\x97\xa5\xe6\x9c\xac Ton");
} // namespace

// A face in the user's own fonts folder that claims Japanese, is proportional and is named
// "Maru" is what the launcher chooses for its Japanese texts.
TEST (HostileFace, AUsersRoundedJapaneseFaceIsChosenForJapanese)
{
    const auto face = Tarvel::TypefaceResolver::findFace ("Hiragino Maru Gothic Pro", false, false, "ja");
    EXPECT_EQ (face.file.getParentDirectory(), InstalledTestFaces::fontsFolder()) << face.file.getFullPathName();
}

// Whatever a face measures, its text is drawn: not as a bar that fills the line, not as dust,
// not as nothing, but at most twice as large or small as a sound face's.
TEST (HostileFace, TextStaysLegibleWhateverTheFaceMeasures)
{
    const auto sound = OutlineInk::render (sample, openInstalled (soundFace.family));
    const auto soundHeight = OutlineInk::inkedRows (sound);
    const auto soundInk = OutlineInk::inkedPixels (sound);
    ASSERT_GT (soundHeight, 10);

    for (const auto& face : hostileFaces)
    {
        const auto typeface = openInstalled (face.family);
        ASSERT_NE (typeface, nullptr) << face.family;
        EXPECT_GT (typeface->getAscent(), 0.0f) << face.family;
        EXPECT_LE (typeface->getAscent(), 1.0f) << face.family;

        const auto drawn = OutlineInk::render (sample, typeface);
        const auto height = OutlineInk::inkedRows (drawn);
        EXPECT_GE (height * 2, soundHeight) << face.family << " drawn " << height << " rows high, not " << soundHeight;
        EXPECT_LE (height, soundHeight * 2) << face.family << " drawn " << height << " rows high, not " << soundHeight;

        // Frames twice as large hold four times the ink; a bar holds far more.
        const auto ink = OutlineInk::inkedPixels (drawn);
        EXPECT_GE (ink * 4, soundInk) << face.family << " inked " << ink << " pixels, not " << soundInk;
        EXPECT_LE (ink, soundInk * 4) << face.family << " inked " << ink << " pixels, not " << soundInk;
    }
}
