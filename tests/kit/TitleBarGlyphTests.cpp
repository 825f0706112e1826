#include "Controls/TitleBarGlyphs.h"
#include "Controls/ToggleImageButton.h"
#include "PixelChecks.h"
#include "Resources/ImageId.h"
#include "TestPackage.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    /** The title-bar masks exactly as the artwork tool drew them before it shared the
        buttons' outlines: the outlines must keep every pixel. */
    const std::function<void (juce::Graphics&)> masksAsDrawnBefore[] =
    {
        [] (juce::Graphics& g) { g.fillRect (2, 8, 8, 2); },
        [] (juce::Graphics& g) { g.drawRect (juce::Rectangle<int> (2, 2, 8, 8), 1); g.fillRect (2, 2, 8, 2); },
        [] (juce::Graphics& g) { g.drawLine ({ 2.5f, 2.5f, 9.5f, 9.5f }, 1.5f); g.drawLine ({ 9.5f, 2.5f, 2.5f, 9.5f }, 1.5f); },
        [] (juce::Graphics& g) { for (int row = 0; row < 4; ++row) g.fillRect (2 + row, 4 + row, 8 - 2 * row, 1); }
    };
    const ImageId titleBarPictures[] = { imageMinimizeWindow, imageMaximizeWindow, imageCloseWindow, imageArrow };

    juce::Image mask (const std::function<void (juce::Graphics&)>& draw)
    {
        auto image = PixelChecks::canvas (Tarvel::TitleBarGlyphs::size, Tarvel::TitleBarGlyphs::size);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        draw (g);
        return image;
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

TEST (TitleBarGlyphs, FillTheMasksPixelForPixelAsBefore)
{
    for (size_t i = 0; i < std::size (titleBarPictures); ++i)
    {
        const auto picture = titleBarPictures[i];
        const auto expected = mask (masksAsDrawnBefore[i]);
        const auto actual = mask ([picture] (juce::Graphics& g) { Tarvel::TitleBarGlyphs::fill (g, picture, {}); });

        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
                ASSERT_EQ (actual.getPixelAt (x, y).getARGB(), expected.getPixelAt (x, y).getARGB())
                    << "picture " << (int) picture << " at (" << x << ", " << y << ")";
    }

    EXPECT_TRUE (Tarvel::TitleBarGlyphs::layersFor (imageCpu).isEmpty());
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
