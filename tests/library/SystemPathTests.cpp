#include "SystemPath.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST (SystemPathTest, NamesThatAreNotTextAreReachedAndGivenBackAsTheSystemsBytes)
{
    const auto base = juce::File::createTempFile ("orlo-system-path");
    base.createDirectory();

    // A label in a legacy encoding, and an overlong "/", which the framework's path functions
    // read as a separator: taken for text, the folder's name would be "d" and its parent "m".
    for (const auto* name : { "med-\xe9\xff", "m\xc0\xaf" "d" })
    {
        const auto legacy = base.getFullPathName().toStdString() + "/" + name;
        ASSERT_EQ (::mkdir (legacy.c_str(), 0755), 0);
        ASSERT_EQ (::mkdir ((legacy + "/Tonmere_4_1_2").c_str(), 0755), 0);

        const auto file = SystemPath::toFile (legacy + "/Tonmere_4_1_2");
        EXPECT_TRUE (file.getFullPathName().startsWith ("/proc/self/fd/")) << file.getFullPathName();
        EXPECT_TRUE (file.isDirectory());
        EXPECT_EQ (SystemPath::toBytes (file), legacy + "/Tonmere_4_1_2");
        EXPECT_EQ (SystemPath::toBytes (file.getParentDirectory()), legacy);
        EXPECT_EQ (SystemPath::toBytes (file.getChildFile ("Tonmere 4.pkg")), legacy + "/Tonmere_4_1_2/Tonmere 4.pkg");

        ::rmdir ((legacy + "/Tonmere_4_1_2").c_str());
        ::rmdir (legacy.c_str());
    }

    const auto text = base.getFullPathName() + "/Tonmere_4_1_2";
    EXPECT_EQ (SystemPath::toFile (text.toStdString()), juce::File (text));
    EXPECT_EQ (SystemPath::toBytes (juce::File (text)), text.toStdString());

    EXPECT_EQ (SystemPath::toFile ("relative/path"), juce::File());
    EXPECT_EQ (SystemPath::toFile (base.getFullPathName().toStdString() + "/absent-\xe9/x"), juce::File());

    base.deleteRecursively();
}

// A folder named on the command line: absolute only with "/" first ("~" is no home folder here),
// otherwise below the working folder, whose name need not be text.
TEST (SystemPathTest, ResolvesAPathAsAUserNamesIt)
{
    const auto base = juce::File::createTempFile ("orlo-resolve");
    const auto working = base.getFullPathName().toStdString() + "/work-\xe9\xff";
    ASSERT_TRUE (base.createDirectory());
    ASSERT_EQ (::mkdir (working.c_str(), 0755), 0);
    const auto before = juce::File::getCurrentWorkingDirectory();
    ASSERT_EQ (::chdir (working.c_str()), 0);

    struct Case { std::string named, bytes; };
    const Case cases[] = {
        { "/media/ORLO",      "/media/ORLO" },
        { "medium",           working + "/medium" },
        { "~/medium",         working + "/~/medium" },
        { "Z:\\medium",       working + "/Z:\\medium" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SystemPath::toBytes (SystemPath::resolve (c.named)), c.bytes) << c.named;

    before.setAsCurrentWorkingDirectory();
    ::rmdir (working.c_str());
    base.deleteRecursively();
}
