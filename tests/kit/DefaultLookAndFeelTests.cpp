/*
 * Checks how the kit's look draws text buttons, tick boxes and title bars, calling its drawing
 * methods directly with no window on screen. Shapes and fills are drawn into an image and checked
 * pixel by pixel. Text goes through a recording context, which keeps the font, colour and position
 * of each glyph, so those can be compared exactly and do not depend on how the glyphs are
 * rasterised.
 */
#include "Controls/ButtonFontSource.h"
#include "LookAndFeel/DefaultLookAndFeel.h"
#include "PixelChecks.h"
#include "RecordingContext.h"

#include <gtest/gtest.h>

using PixelChecks::colourIs;
using PixelChecks::pixelIs;

namespace
{
/** Opens the title-bar drawing to tests, which cannot make a window active without a display. */
class TitleBarLook : public Tarvel::DefaultLookAndFeel
{
public:
    using DefaultLookAndFeel::drawTitleBar;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TitleBarLook)
};

// drawButtonText receives the button as a plain TextButton, so the look has to discover the second
// base at run time. The 21-high bold font is one the framework's rule could not produce, since
// that rule stops at 15.
class FontChoosingButton : public juce::TextButton,
                           public Tarvel::ButtonFontSource
{
public:
    FontChoosingButton() : juce::TextButton ("Install") {}
    juce::Font getFont() const override { return juce::Font (21.0f, juce::Font::bold); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FontChoosingButton)
};

/** The font of the first glyph of the button's text; a default font when none is drawn. */
juce::Font fontOfButtonText (juce::TextButton& button)
{
    Tarvel::DefaultLookAndFeel look;
    // At 30 high, 0.6 of the height is 18, so a button without a font of its own shows the cap of
    // 15 at work.
    button.setBounds (0, 0, 120, 30);
    RecordingContext context (PixelChecks::canvas (120, 30));
    juce::Graphics g (context);
    look.drawButtonText (g, button, false, false);

    return context.getGlyphs().empty() ? juce::Font() : context.getGlyphs().front().font;
}
}

TEST (DefaultLookAndFeel, FillsTextButtonsFlatInEveryState)
{
    Tarvel::DefaultLookAndFeel look;
    juce::TextButton button;
    button.setBounds (0, 0, 30, 12);
    auto image = PixelChecks::canvas (30, 12);
    juce::Graphics g (image);

    // Both state flags are set, yet the colour handed in must come out unchanged: the look adds no
    // highlight of its own.
    look.drawButtonBackground (g, button, juce::Colour (0xff1a1a1a), true, true);

    // No rounding and no border: the corners carry the colour too.
    for (const auto& p : { juce::Point<int> (0, 0), { 29, 11 }, { 15, 6 } })
        EXPECT_TRUE (pixelIs (image, p.x, p.y, juce::Colour (0xff1a1a1a)));
}

// Which colour each state picks is the colour set's concern (ControlColourSetTests); here the
// text's ink is the look's standard set, handed the button's state, and the text stays on one line.
TEST (DefaultLookAndFeel, DrawsTextButtonTextOnOneLineInTheStandardInkOfItsState)
{
    struct Case { bool toggled, enabled, over, down; };

    // Over without down and down without over tell the two apart; toggled and disabled the rest.
    const Case cases[] =
    {
        { false, true,  true,  false },
        { false, true,  false, true  },
        { true,  false, false, false }
    };

    Tarvel::DefaultLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "toggled " << c.toggled << ", enabled " << c.enabled
                                         << ", over " << c.over << ", down " << c.down);
        // Far wider than 60 pixels, so the look has to squeeze or shorten the caption and would
        // show here if it wrapped.
        juce::TextButton button ("A caption far too long for so small a button");
        button.setBounds (0, 0, 60, 20);
        button.setToggleState (c.toggled, juce::dontSendNotification);
        button.setEnabled (c.enabled);

        RecordingContext context (PixelChecks::canvas (60, 20));
        juce::Graphics g (context);
        look.drawButtonText (g, button, c.over, c.down);

        RecordingContext inkContext (PixelChecks::canvas (1, 1));
        juce::Graphics inkGraphics (inkContext);
        // The expected ink comes from the look's own set, so this test holds when the standard
        // colours change. Mind the order of the flags: apply takes down before over,
        // drawButtonText takes over before down.
        look.getColourSet (Tarvel::DefaultLookAndFeel::standardInk)->apply (c.toggled, c.down, c.over, c.enabled, inkGraphics, 1.0f);

        const auto& glyphs = context.getGlyphs();
        // Without this check an undrawn caption would pass, as the loop below would have nothing
        // to look at.
        ASSERT_FALSE (glyphs.empty());

        for (const auto& glyph : glyphs)
        {
            EXPECT_TRUE (colourIs (glyph.colour, inkContext.getCurrentColour()));
            EXPECT_FLOAT_EQ (glyph.y, glyphs.front().y) << "wrapped to a second line";
            // Text may be squeezed to 0.7 of its width and no further; the small allowance covers
            // float rounding.
            EXPECT_GE (glyph.font.getHorizontalScale(), 0.7f - 1.0e-4f);
        }
    }
}

TEST (DefaultLookAndFeel, DrawsTextButtonTextInTheButtonsOwnFont)
{
    FontChoosingButton chooser;
    const auto chosen = fontOfButtonText (chooser);
    EXPECT_FLOAT_EQ (chosen.getHeight(), 21.0f);
    EXPECT_TRUE (chosen.isBold());

    // Other buttons keep the framework's font: 0.6 of the height, at most 15.
    juce::TextButton plain ("Quit");
    EXPECT_FLOAT_EQ (fontOfButtonText (plain).getHeight(), 15.0f);
}

TEST (DefaultLookAndFeel, DrawsTickBoxesAsAnOutlineAroundAFilledSquare)
{
    // A box 20 wide at (x, y): outline (3, 3) to (17, 17), 2 thick; a clear pixel; fill (6, 6) size 8.
    //   x+: 2 3 4 5 6 ... 13 14 15 16 17
    //       . o o . f ...  f  . o  o  .
    struct Case { int x, y, height; bool ticked, enabled; juce::uint32 fill, outline; };

    // Ticking changes the fill only. Disabling fades the fill to alpha 0xa8 but swaps the outline
    // for an opaque grey, so the two are expected separately.
    const Case cases[] =
    {
        { 0,  0,  20, false, true,  0xff808080, 0xffffffff },
        { 0,  0,  20, true,  true,  0xff5ac4f1, 0xffffffff },
        { 0,  0,  20, true,  false, 0xa85ac4f1, 0xffd3d3d3 },
        { 10, 5,  40, true,  true,  0xff5ac4f1, 0xffffffff }    // the height plays no part
    };

    Tarvel::DefaultLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "at " << c.x << ", " << c.y << ", ticked " << c.ticked
                                         << ", enabled " << c.enabled);
        juce::ToggleButton button;
        button.setEnabled (c.enabled);
        auto image = PixelChecks::canvas (40, 50);
        juce::Graphics g (image);

        // The last two arguments say hovered and pressed; they are set to show that neither alters
        // the expected colours.
        look.drawTickBox (g, button, (float) c.x, (float) c.y, 20.0f, (float) c.height,
                          c.ticked, c.enabled, true, true);

        // The box is as tall as it is wide and hangs from y. In the last case its middle is 5 + 10
        // = 15; centring in the height of 40 would put it at 25.
        const auto mid = c.y + 10;
        // One list of offsets serves both directions because the box is symmetric. Pixels 5 and 14
        // are the clear gap, 2 and 17 lie just outside the outline, and argb 0 means the canvas
        // was left untouched.
        const std::pair<int, juce::uint32> row[] =
        {
            { 2, 0 }, { 3, c.outline }, { 4, c.outline }, { 5, 0 }, { 6, c.fill }, { 13, c.fill },
            { 14, 0 }, { 15, c.outline }, { 16, c.outline }, { 17, 0 }
        };

        for (const auto& [offset, argb] : row)
        {
            EXPECT_TRUE (pixelIs (image, c.x + offset, mid, juce::Colour (argb), 2)) << "across";
            EXPECT_TRUE (pixelIs (image, c.x + 10, c.y + offset, juce::Colour (argb), 2)) << "down";
        }
    }
}

TEST (DefaultLookAndFeel, DrawsTheTitleBarByWindowActivity)
{
    struct Case { bool active; juce::uint32 bar, text; };

    const Case cases[] =
    {
        { true,  0xff595959, 0xffffffff },
        { false, 0xff404040, 0xff808080 }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "active " << c.active);
        RecordingContext context (PixelChecks::canvas (300, 18));
        juce::Graphics g (context);

        TitleBarLook::drawTitleBar (g, "Setup", c.active, 300, 18, 4, 250);

        const auto& glyphs = context.getGlyphs();
        ASSERT_FALSE (glyphs.empty());
        EXPECT_TRUE (colourIs (glyphs.front().colour, juce::Colour (c.text)));
        EXPECT_FLOAT_EQ (glyphs.front().font.getHeight(), 16.0f);
        EXPECT_TRUE (glyphs.front().font.isBold());
    }

    // A second pass with an empty title leaves nothing but the bar, so an empty rectangle proves
    // that all 300 x 18 pixels have its colour.
    for (const auto& c : cases)
    {
        auto image = PixelChecks::canvas (300, 18);
        juce::Graphics g (image);
        TitleBarLook::drawTitleBar (g, juce::String(), c.active, 300, 18, 4, 250);
        EXPECT_EQ (PixelChecks::boundsOfPixelsOtherThan (image, juce::Colour (c.bar)), juce::Rectangle<int>());
    }
}

TEST (DefaultLookAndFeel, CentresTheTitleBetweenEqualMargins)
{
    // The margin is the wider of the two spaces the buttons leave, on both sides.
    struct Case { int titleSpaceX, titleSpaceW, margin; };

    // First case: the title space ends at 4 + 250 = 254, leaving 46 on the right against 4 on the
    // left, so the margin is 46. Second: it ends at 260, leaving 40 against 60, so the left side
    // decides.
    const Case cases[] =
    {
        { 4,  250, 46 },
        { 60, 200, 60 }
    };

    const juce::Colour bar (0xff404040);
    // Long enough to overfill either box, so the drawn width shows where the box ends.
    const auto longTitle = juce::String::repeatedString ("ORLO Tonmere and USB Audio Device Setup ", 2);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "title space " << c.titleSpaceX << " + " << c.titleSpaceW);
        const auto boxWidth = 300 - 2 * c.margin;

        auto image = PixelChecks::canvas (300, 18);
        juce::Graphics g (image);
        TitleBarLook::drawTitleBar (g, longTitle, false, 300, 18, c.titleSpaceX, c.titleSpaceW);

        const auto text = PixelChecks::boundsOfPixelsOtherThan (image, bar);
        // One pixel of slack on each side allows for glyph edges that are smoothed across the
        // boundary.
        EXPECT_GE (text.getX(), c.margin - 1);
        EXPECT_LE (text.getRight(), 300 - c.margin + 1);
        // Shortening drops whole characters, so the text may end a little before the box does; 20
        // pixels is the shortfall accepted.
        EXPECT_GT (text.getWidth(), boxWidth - 20) << "the title does not use its box";
    }

    auto image = PixelChecks::canvas (300, 18);
    juce::Graphics g (image);
    TitleBarLook::drawTitleBar (g, "Setup", false, 300, 18, 4, 250);
    // The title space alone, 4 to 254, has its centre at 129, so a result near 150 shows centring
    // on the whole bar.
    EXPECT_NEAR (PixelChecks::boundsOfPixelsOtherThan (image, bar).toFloat().getCentreX(), 150.0f, 2.0f);
}
