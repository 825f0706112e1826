/*
 * Checks a catalogue that maps image ids to file names, fetches each picture through a replaceable
 * source function and keeps what it has loaded. Most tests write small pictures into a TestPackage
 * and use its source. Giving pictures different widths, or removing a file between two requests,
 * reveals which file was read and whether it was read again.
 */
#include "Resources/ImageResource.h"
#include "TestPackage.h"

#include <gtest/gtest.h>

#include <limits>

// Each test uses a catalogue of its own, so the shared one is left to the button tests.

TEST (ImageResource, NamesRunInAlphabeticalOrderWithoutRepeats)
{
    // Starts at 1 so that each name has a predecessor. The comparison ignores case and is strict,
    // so a repeated name fails as well.
    for (auto id = 1; id < Tarvel::numImageIds; ++id)
        EXPECT_LT (juce::String (Tarvel::ImageFileName[id - 1]).compareIgnoreCase (Tarvel::ImageFileName[id]), 0)
            << Tarvel::ImageFileName[id - 1] << " before " << Tarvel::ImageFileName[id];
}

TEST (ImageResource, LoadsEachImageFromTheFileOfItsName)
{
    // Each file has a width of its own, so the image shows which file was read.
    struct Case { ImageId id; const char* fileName; int width; };

    const Case cases[] =
    {
        { imageArrow,          "arrow",          3 },
        { imageCloseWindow,    "closeWindow",    4 },
        { imageMaximizeWindow, "maximizeWindow", 5 },
        { imageMinimizeWindow, "minimizeWindow", 6 },
        { imageWallpaper,      "Wallpaper",      7 }    // the one capital, passed on as written
    };

    TestPackage package;

    for (const auto& c : cases)
        package.writeImage (c.fileName, TestPackage::picture (c.width, 2));

    package.writeImage ("wallpaper", TestPackage::picture (1, 2));

    Tarvel::ImageResource catalogue;
    catalogue.setImageSource (package.imageSource());

    // Both Wallpaper and wallpaper were written: a lookup that lowered the capital would return
    // the picture 1 wide, not the one 7 wide.
    for (const auto& c : cases)
        EXPECT_EQ (catalogue.getImage (c.id).getWidth(), c.width) << c.fileName;
}

TEST (ImageResource, ReadsAFileOnceAndSharesItsPixels)
{
    TestPackage package;
    package.writeImage ("closeWindow", TestPackage::picture (16, 16));
    Tarvel::ImageResource catalogue;
    catalogue.setImageSource (package.imageSource());

    const auto first = catalogue.getImage (imageCloseWindow);
    // Needed for the last comparison to mean anything: two null images would both give a null
    // pixel pointer and compare equal.
    ASSERT_TRUE (first.isValid());

    // With the file gone, only the cached image can answer.
    package.removeImage ("closeWindow");
    const auto second = catalogue.getImage (imageCloseWindow);

    ASSERT_TRUE (second.isValid());
    // Image objects are handles to shared pixel data, so equal pointers mean no copy was made.
    EXPECT_EQ (second.getPixelData(), first.getPixelData());
}

TEST (ImageResource, RetriesAFailedLoadOnTheNextRequest)
{
    TestPackage package;
    package.writeImage ("closeWindow", TestPackage::picture (16, 16));
    Tarvel::ImageResource catalogue;
    catalogue.setImageSource (package.imageSource());
    const auto loaded = catalogue.getImage (imageCloseWindow);

    // Asked twice, so that a remembered failure would show once the file has been written.
    EXPECT_TRUE (catalogue.getImage (imageArrow).isNull());
    EXPECT_TRUE (catalogue.getImage (imageArrow).isNull());

    package.writeImage ("arrow", TestPackage::picture (8, 8));
    EXPECT_EQ (catalogue.getImage (imageArrow).getWidth(), 8);

    // The failures left the other entry as it was.
    EXPECT_EQ (catalogue.getImage (imageCloseWindow).getPixelData(), loaded.getPixelData());
}

TEST (ImageResource, RefusesIdsOutOfRangeWithoutLookingThemUp)
{
    juce::StringArray lookedUp;
    Tarvel::ImageResource catalogue;
    // This source answers any name with a valid picture, so a null image can only come from the id
    // being refused, and the list shows that the source was not even called.
    catalogue.setImageSource ([&lookedUp] (const juce::String& name, const juce::String&)
    {
        lookedUp.add (name);
        return TestPackage::picture (1, 1);
    });

    // The first id past the end, the one just below the start, and the most extreme negative
    // value.
    for (const auto id : { Tarvel::numImageIds, -1, std::numeric_limits<int>::min() })
        EXPECT_TRUE (catalogue.getImage (static_cast<ImageId> (id)).isNull()) << "id " << id;

    EXPECT_TRUE (lookedUp.isEmpty()) << lookedUp.joinIntoString (", ");
}

TEST (ImageResource, WithoutASourceEveryPictureIsMissing)
{
    Tarvel::ImageResource catalogue;
    EXPECT_TRUE (catalogue.getImage (imageCloseWindow).isNull());
}
