/*
 * Checks the sizes, places and colours that the slider and radio button looks draw. The tests call
 * the look's methods directly instead of installing it on a component, so each test chooses the
 * area, position and state itself. The drawing tests paint into a transparent canvas and then read
 * back single pixels, or the bounds of what was inked. The pixels are picked from the expected
 * geometry: with tolerance 0 they must be covered fully or not at all, so a change to a size or
 * line width in a look means working out the coordinates again.
 */
#include "LookAndFeel/RadioButtonLookAndFeel.h"
#include "LookAndFeel/SliderLookAndFeel.h"
#include "PixelChecks.h"

#include <gtest/gtest.h>

#include <memory>

using PixelChecks::pixelIs;

namespace
{
const juce::Colour thumbFill { 0xff1a1a1a };
const juce::Colour outline { 0xffc0c0c0 };
const juce::Colour marker { 0xff5ac4f1 };
const juce::Colour transparent { 0x00000000 };

/** Whether any pixel is tinted by the blue marker; a thin marker covers no pixel fully. */
bool containsMarkerInk (const juce::Image& image)
{
    // The marker's blue exceeds its red by 0xf1 - 0x5a = 151, well over the 64 asked for, so a
    // partly covered pixel still counts. The greys of thumb and outline have equal red and blue
    // and never do.
    for (auto y = 0; y < image.getHeight(); ++y)
        for (auto x = 0; x < image.getWidth(); ++x)
            if (const auto pixel = image.getPixelAt (x, y); pixel.getBlue() > pixel.getRed() + 0x40)
                return true;

    return false;
}
}

TEST (SliderLookAndFeel, SizesTheThumbByTheSliderWidth)
{
    // The cases fit a fifth of the width, rounded down, with a minimum of 6: 20 gives 4 and so 6,
    // 34 gives 6, 35 gives 7 and 50 gives 10. The pair 34 and 35 pins down the rounding.
    struct Case { int sliderWidth, radius; };
    const Case cases[] = { { 20, 6 }, { 34, 6 }, { 35, 7 }, { 50, 10 } };

    Tarvel::SliderLookAndFeel look;

    for (const auto& c : cases)
    {
        juce::Slider slider;
        slider.setSize (c.sliderWidth, 40);
        EXPECT_EQ (look.getSliderThumbRadius (slider), c.radius) << "width " << c.sliderWidth;
    }
}

TEST (SliderLookAndFeel, DrawsTheLinearThumbAcrossTheTrack)
{
    // Radius 10 (a slider 50 wide): line 2, thumb 16 x 22.4 about the position 50, marker 27.2 long.
    // Horizontal: thumb (42, 8.8, 16, 22.4), marker (50, 6.4) to (50, 33.6); vertical: transposed.
    Tarvel::SliderLookAndFeel look;

    for (const auto vertical : { false, true })
    {
        SCOPED_TRACE (vertical ? "vertical" : "horizontal");
        juce::Slider slider (vertical ? juce::Slider::LinearVertical : juce::Slider::LinearHorizontal,
                             juce::Slider::NoTextBox);
        // The width stays 50 for the vertical slider too, because the thumb radius follows the
        // slider's width and both directions expect radius 10.
        slider.setSize (50, 40);

        const auto along = vertical ? juce::Rectangle<int> (0, 0, 40, 100) : juce::Rectangle<int> (0, 0, 100, 40);
        auto image = PixelChecks::canvas (along.getWidth(), along.getHeight());
        juce::Graphics g (image);
        // The thumb belongs at 50 on a range from 0 to 100, the middle of the long side in both
        // directions.
        look.drawLinearSliderThumb (g, 0, 0, along.getWidth(), along.getHeight(), 50.0f, 0.0f, 100.0f,
                                    slider.getSliderStyle(), slider);

        // (position axis, cross axis) to image coordinates.
        const auto at = [vertical] (int a, int b) { return vertical ? juce::Point<int> (b, a) : juce::Point<int> (a, b); };
        // Takes coordinates along and across the track, so one list of pixels serves both
        // directions: (46, 20) is read at (20, 46) when vertical.
        const auto check = [&] (int a, int b, juce::Colour expected)
        {
            const auto p = at (a, b);
            EXPECT_TRUE (pixelIs (image, p.x, p.y, expected)) << "at " << a << " along, " << b << " across";
        };

        check (46, 20, thumbFill);
        // The outline is 2 wide and centred on the thumb's edges at 42 and 58. It covers 41 to 43
        // and 57 to 59, so pixels 41 and 57 are fully covered.
        check (41, 20, outline);
        check (57, 20, outline);
        // The marker is 2 wide about 50 and fills pixels 49 and 50. Its ends at 6.4 and 33.6 make
        // 7 and 32 the outermost fully covered pixels across the track.
        check (49, 7, marker);
        check (50, 32, marker);
        check (49, 3, transparent);
        check (49, 36, transparent);
        check (38, 20, transparent);
    }
}

TEST (SliderLookAndFeel, DrawsTheMarkerOnlyFromRadiusSeven)
{
    Tarvel::SliderLookAndFeel look;

    // Widths 34 and 35 give the radii 6 and 7, one on each side of the limit.
    for (const auto& [sliderWidth, hasMarker] : { std::pair (34, false), std::pair (35, true) })
    {
        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        slider.setSize (sliderWidth, 40);
        auto image = PixelChecks::canvas (100, 40);
        juce::Graphics g (image);

        look.drawLinearSliderThumb (g, 0, 0, 100, 40, 50.0f, 0.0f, 100.0f, slider.getSliderStyle(), slider);

        EXPECT_EQ (containsMarkerInk (image), hasMarker) << "slider width " << sliderWidth;
    }
}

TEST (SliderLookAndFeel, DrawsAFourPixelTrackOverhangingTheRange)
{
    Tarvel::SliderLookAndFeel look;

    for (const auto vertical : { false, true })
    {
        SCOPED_TRACE (vertical ? "vertical" : "horizontal");
        juce::Slider slider (vertical ? juce::Slider::LinearVertical : juce::Slider::LinearHorizontal,
                             juce::Slider::NoTextBox);
        // Larger than the range on every side, so that the overhang is not cut off at the image's
        // edge.
        auto image = PixelChecks::canvas (120, 120);
        juce::Graphics g (image);

        // A range from 10 to 110 along, 20 across with its middle at 20.
        if (vertical)
            look.drawLinearSliderBackground (g, 10, 10, 20, 100, 50.0f, 10.0f, 110.0f, slider.getSliderStyle(), slider);
        else
            look.drawLinearSliderBackground (g, 10, 10, 100, 20, 50.0f, 10.0f, 110.0f, slider.getSliderStyle(), slider);

        // The track runs from 8 to 112, 2 beyond each end of the range, and from 18 to 22 across.
        // As these are bounds only, the shape of the ends is not checked.
        const auto track = PixelChecks::inkBounds (image);
        EXPECT_EQ (track, vertical ? juce::Rectangle<int> (18, 8, 4, 104) : juce::Rectangle<int> (8, 18, 104, 4));
    }
}

TEST (SliderLookAndFeel, CentresTheRotaryKnob)
{
    // Radius = the smaller half size, halved in integers, less 3.5; the centre is not rounded.
    // 100 x 60: ring about (50, 30), radius 26.5; 61 x 61: about (30.5, 30.5), radius 26.5.
    struct Case { int width, height; std::vector<juce::Point<int>> ring, clear; };

    // For 100 x 60 the ring's left edge is at 50 - 26.5 = 23.5, inside pixel 23. For 61 x 61 it is
    // at 30.5 - 26.5 = 4, between pixels 3 and 4, so both must show the ring; a rounded centre or
    // a radius of 27 would move it by half a pixel.
    const Case cases[] =
    {
        { 100, 60, { { 23, 30 }, { 76, 30 }, { 50, 56 } },          { { 21, 30 }, { 78, 30 }, { 50, 58 } } },
        { 61,  61, { { 3, 30 }, { 4, 30 }, { 56, 30 }, { 57, 30 } }, { { 1, 30 }, { 59, 30 } } }
    };

    Tarvel::SliderLookAndFeel look;
    juce::Slider slider (juce::Slider::Rotary, juce::Slider::NoTextBox);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.width << " x " << c.height);
        auto image = PixelChecks::canvas (c.width, c.height);
        juce::Graphics g (image);

        // Ticks and pointer all point up, away from the pixels checked.
        look.drawRotarySlider (g, 0, 0, c.width, c.height, 0.0f, 0.0f, 0.0f, slider);

        for (const auto& p : c.ring)
            EXPECT_TRUE (pixelIs (image, p.x, p.y, outline, 3)) << "ring at " << p.toString();

        for (const auto& p : c.clear)
            EXPECT_TRUE (pixelIs (image, p.x, p.y, transparent)) << "clear at " << p.toString();

        // 20 pixels below the centre for both sizes, inside the ring and opposite the pointer.
        EXPECT_TRUE (pixelIs (image, c.width / 2, c.height - 10, thumbFill)) << "filled knob";
    }
}

TEST (SliderLookAndFeel, PointsTheRotaryPointerAtTheValue)
{
    // Knob 100 x 60 about (50, 30); angles from -pi/2 (left) to pi/2 (right).
    struct Case { float proportion; juce::Point<int> onPointer; };

    // Both points lie 15 pixels from the centre. Proportion 0.5 gives -pi/2 + 0.5 * pi = 0, which
    // is straight up; 1.0 gives pi/2.
    const Case cases[] =
    {
        { 0.5f, { 50, 15 } },    // straight up
        { 1.0f, { 65, 30 } }     // to the right
    };

    Tarvel::SliderLookAndFeel look;
    juce::Slider slider (juce::Slider::Rotary, juce::Slider::NoTextBox);
    const auto quarterTurn = juce::MathConstants<float>::halfPi;

    for (const auto& c : cases)
    {
        auto image = PixelChecks::canvas (100, 60);
        juce::Graphics g (image);
        look.drawRotarySlider (g, 0, 0, 100, 60, c.proportion, -quarterTurn, quarterTurn, slider);

        EXPECT_TRUE (pixelIs (image, c.onPointer.x, c.onPointer.y, marker)) << "proportion " << c.proportion;
    }
}

TEST (SliderLookAndFeel, SizesTheValueBoxFont)
{
    struct Case { juce::Slider::SliderStyle style; int sliderHeight, textBoxHeight; float fontHeight; };

    // The first case fits nine tenths of the box height, 0.9 * 20 = 18; a box of 10 would give 9,
    // so the minimum applies. For the bars the box height stays at 20, which shows that it has no
    // influence there.
    const Case cases[] =
    {
        { juce::Slider::LinearHorizontal, 60, 20, 18.0f },
        { juce::Slider::LinearHorizontal, 60, 10, 15.0f },   // never below 15
        { juce::Slider::LinearBar,        30, 20, 30.0f },   // a bar uses its own height
        { juce::Slider::LinearBar,        12, 20, 15.0f }
    };

    Tarvel::SliderLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "style " << (int) c.style << ", heights " << c.sliderHeight
                                         << " / " << c.textBoxHeight);
        juce::Slider slider (c.style, juce::Slider::TextBoxLeft);
        slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 80, c.textBoxHeight);
        slider.setSize (200, c.sliderHeight);

        // The look hands over a new label that the caller must delete; it is separate from the
        // slider's own text box.
        const std::unique_ptr<juce::Label> label (look.createSliderTextBox (slider));

        EXPECT_FLOAT_EQ (label->getFont().getHeight(), c.fontHeight);
        EXPECT_FLOAT_EQ (label->getFont().getHorizontalScale(), 0.9f);

        // A bar shows its value only through the editor.
        const auto textIsHidden = label->findColour (juce::Label::textColourId) == juce::Colours::transparentBlack;
        EXPECT_EQ (textIsHidden, c.style == juce::Slider::LinearBar);
    }
}

TEST (SliderLookAndFeel, LabelsTheIncrementButtons)
{
    Tarvel::SliderLookAndFeel look;
    juce::Slider slider;

    for (const auto& [isIncrement, text] : { std::pair (true, "+"), std::pair (false, "-") })
    {
        // This button too belongs to the caller.
        const std::unique_ptr<juce::Button> button (look.createSliderButton (slider, isIncrement));
        EXPECT_EQ (button->getButtonText(), juce::String (text));
    }
}

TEST (RadioButtonLookAndFeel, DrawsARingAroundADot)
{
    // A box 20 wide at (0, 0): ring (4, 4, 12, 12) 2 thick, dot (7, 7, 6, 6).
    struct Case { bool ticked, enabled; juce::uint32 dot, ring; };

    // An unticked button still has a dot, in grey. When disabled, the dot turns partly transparent
    // (alpha 0xa8) while the ring stays opaque in a darker grey.
    const Case cases[] =
    {
        { false, true,  0xff808080, 0xffffffff },
        { true,  true,  0xff5ac4f1, 0xffffffff },
        { true,  false, 0xa85ac4f1, 0xffd3d3d3 }
    };

    Tarvel::RadioButtonLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "ticked " << c.ticked << ", enabled " << c.enabled);
        juce::ToggleButton button;
        button.setEnabled (c.enabled);
        auto image = PixelChecks::canvas (20, 20);
        juce::Graphics g (image);

        // The height passed is twice the width, yet the ring is expected in the top 20 rows: the
        // box takes its size from the width and is not centred in the height.
        look.drawTickBox (g, button, 0.0f, 0.0f, 20.0f, 40.0f, c.ticked, c.enabled, true, true);

        // Columns 4 and 15 are the first and last inside the ring's bounds, which run from 4 to
        // 16; rows 9 and 10 lie on either side of its centre.
        EXPECT_TRUE (pixelIs (image, 4, 10, juce::Colour (c.ring), 3));
        EXPECT_TRUE (pixelIs (image, 15, 9, juce::Colour (c.ring), 3));
        EXPECT_TRUE (pixelIs (image, 9, 9, juce::Colour (c.dot), 2));
        EXPECT_TRUE (pixelIs (image, 10, 10, juce::Colour (c.dot), 2));
        // Column 6 lies between the ring's line and the dot, which starts at 7. Soft edges may
        // tint it, so it only has to stay below half coverage.
        EXPECT_FALSE (PixelChecks::hasInk (image, 6, 10)) << "gap between ring and dot";
        EXPECT_FALSE (PixelChecks::hasInk (image, 1, 10)) << "outside the ring";
    }
}
