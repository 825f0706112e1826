#include "Controls/TitleBarGlyphs.h"
#include "Controls/ToggleImageButton.h"
#include "PixelChecks.h"
#include "Resources/ImageId.h"
#include "TestPackage.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr int grid = Tarvel::TitleBarGlyphs::size;

juce::Image maskOf (ImageId picture)
{
    auto image = PixelChecks::canvas (grid, grid);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    Tarvel::TitleBarGlyphs::fill (g, picture, {});
    return image;
}

/** Whether the mask reads the same mirrored left to right (or top to bottom). */
bool isSymmetric (const juce::Image& image, bool leftToRight)
{
    for (int y = 0; y < grid; ++y)
        for (int x = 0; x < grid; ++x)
            if (PixelChecks::hasInk (image, x, y) != (leftToRight ? PixelChecks::hasInk (image, grid - 1 - x, y)
                                                                  : PixelChecks::hasInk (image, x, grid - 1 - y)))
                return false;

    return true;
}

/** How many pixels in a line are inked from (x, y) on, stepping by (dx, dy). */
int inkedRun (const juce::Image& image, int x, int y, int dx, int dy)
{
    int run = 0;

    for (; image.getBounds().contains (x, y) && PixelChecks::hasInk (image, x, y); x += dx, y += dy)
        ++run;

    return run;
}

int inkedPixelsInRow (const juce::Image& image, int y)
{
    int count = 0;

    for (int x = 0; x < grid; ++x)
        count += PixelChecks::hasInk (image, x, y) ? 1 : 0;

    return count;
}

/** The longest run of partly covered pixels along one row or column: an anti-aliased
    edge that a display draws sharp is at most one pixel wide. */
int widestRamp (const juce::Image& image, bool alongRow, int index)
{
    const auto length = alongRow ? image.getWidth() : image.getHeight();
    int widest = 0, run = 0;

    for (int i = 0; i < length; ++i)
    {
        const auto alpha = alongRow ? image.getPixelAt (i, index).getAlpha() : image.getPixelAt (index, i).getAlpha();
        run = (alpha > 0 && alpha < 255) ? run + 1 : 0;
        widest = juce::jmax (widest, run);
    }

    return widest;
}
}

// What each title-bar picture must look like on its grid: centred and mirror-symmetric like
// every picture of the bar, straight edges on whole pixels, and a shape of its own.
TEST (TitleBarGlyphs, FillEachPictureCentredSymmetricAndInItsShape)
{
    using Check = std::function<void (const juce::Image&, juce::Rectangle<int> ink)>;
    struct Picture { ImageId id; bool onlyWholePixels; Check shape; };

    const Picture pictures[] = {
        { imageMinimizeWindow, true, [] (const juce::Image&, juce::Rectangle<int> ink)
          {
              // A low bar, like a window dropped to the bottom of the screen.
              EXPECT_GE (ink.getWidth(), 3 * ink.getHeight());
              EXPECT_GE (ink.getY(), grid / 2);
          } },
        { imageMaximizeWindow, true, [] (const juce::Image& mask, juce::Rectangle<int> ink)
          {
              // A window's outline, whose heavier top edge reads as its title bar.
              const auto middle = ink.getCentre();
              EXPECT_FALSE (PixelChecks::hasInk (mask, middle.x, middle.y)) << "hollow";
              EXPECT_GT (inkedRun (mask, middle.x, ink.getY(), 0, 1), inkedRun (mask, middle.x, ink.getBottom() - 1, 0, -1));
              EXPECT_EQ (inkedRun (mask, ink.getX(), middle.y, 1, 0), inkedRun (mask, ink.getRight() - 1, middle.y, -1, 0));
          } },
        { imageCloseWindow, false, [] (const juce::Image& mask, juce::Rectangle<int> ink)
          {
              // Two diagonals crossing in the middle: a square cross, the same upside down.
              EXPECT_EQ (ink.getWidth(), ink.getHeight());
              EXPECT_TRUE (isSymmetric (mask, false));
              const auto quarter = ink.getWidth() / 4;
              for (const auto& inked : { ink.getCentre(), ink.getTopLeft() + juce::Point<int> (quarter, quarter),
                                         ink.getTopRight() + juce::Point<int> (-1 - quarter, quarter) })
                  EXPECT_TRUE (PixelChecks::hasInk (mask, inked.x, inked.y)) << inked.toString();
              EXPECT_FALSE (PixelChecks::hasInk (mask, ink.getCentreX(), ink.getY())) << "the top edge's middle";
          } },
        { imageArrow, true, [] (const juce::Image& mask, juce::Rectangle<int> ink)
          {
              // A solid triangle pointing down: every row narrower than the one above it.
              for (int y = ink.getY() + 1; y < ink.getBottom(); ++y)
                  EXPECT_LT (inkedPixelsInRow (mask, y), inkedPixelsInRow (mask, y - 1)) << "row " << y;
              EXPECT_LE (inkedPixelsInRow (mask, ink.getBottom() - 1), 2) << "the tip";
          } },
    };

    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (testing::Message() << "picture " << (int) picture.id);
        const auto mask = maskOf (picture.id);
        const auto ink = PixelChecks::inkBounds (mask);
        ASSERT_FALSE (ink.isEmpty());

        EXPECT_EQ (ink.getX(), grid - ink.getRight()) << "centred across the grid";
        EXPECT_TRUE (isSymmetric (mask, true));

        for (int y = 0; y < grid && picture.onlyWholePixels; ++y)
            for (int x = 0; x < grid; ++x)
                EXPECT_TRUE (mask.getPixelAt (x, y).getAlpha() == 0 || mask.getPixelAt (x, y).getAlpha() == 255)
                    << "a partly covered pixel at (" << x << ", " << y << ")";

        picture.shape (mask, ink);
    }

    EXPECT_TRUE (Tarvel::TitleBarGlyphs::layersFor (imageCpu).isEmpty()) << "no outline for the catalogue's other pictures";
}

// The window's buttons are 16 x 18; drawn at twice the size, the bars of the minimise and
// maximise pictures must not come out as the 12-pixel masks blown up, with soft edges. (At
// one and a half times, edges on half pixels are one partly covered pixel wide by nature.)
TEST (TitleBarGlyphs, ButtonsDrawStraightEdgesSharpAtDoubleScale)
{
    TestPackage package;
    package.writeTitleBarPictures();

    for (const auto picture : { imageMinimizeWindow, imageMaximizeWindow })
    {
        SCOPED_TRACE (testing::Message() << "picture " << (int) picture);
        Tarvel::ToggleImageButton button (picture, false);
        button.setSize (16, 18);

        const auto image = button.createComponentSnapshot (button.getLocalBounds(), true, 2.0f);
        ASSERT_FALSE (PixelChecks::inkBounds (image).isEmpty());

        for (int x = 0; x < image.getWidth(); ++x)
            EXPECT_LE (widestRamp (image, false, x), 1) << "column " << x;

        for (int y = 0; y < image.getHeight(); ++y)
            EXPECT_LE (widestRamp (image, true, y), 1) << "row " << y;
    }
}
