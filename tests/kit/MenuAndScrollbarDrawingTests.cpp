/*
 * Checks how the kit's look draws combo boxes, popup menus, scrollbars and progress bars, each by
 * calling the drawing method directly on a small canvas. Geometry is judged by sampling chosen
 * pixels or by the bounds of everything that differs from a background colour. Text is judged from
 * the glyphs a recording context collects. Popup-menu entries share one helper, drawEntry, which
 * returns both kinds of evidence for a single entry. Where a component is given the look, the look
 * is taken off again before the component goes.
 */
#include "LookAndFeel/DefaultLookAndFeel.h"
#include "LookAndFeel/FontFit.h"
#include "PixelChecks.h"
#include "RecordingContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using PixelChecks::colourIs;
using PixelChecks::pixelIs;

namespace
{
// boxColour is expected both for the combo box and for the menu background; highlightColour both
// for the menu's frame and for a highlighted entry.
const juce::Colour boxColour { 0xff1a1a1a };
const juce::Colour highlightColour { 0xff606060 };
const juce::Colour restInk { 0xff808080 };
const juce::Colour hoverInk { 0xffffffff };
const juce::Colour black { 0xff000000 };
// A pixel still this colour was not painted at all, which is different from one painted black.
const juce::Colour transparent { 0x00000000 };

/** Draws one popup-menu entry at the origin and returns what it recorded and painted. */
struct DrawnEntry
{
    juce::Image image;
    std::vector<RecordingContext::Glyph> glyphs;
};

// The two pointers are borrowed, so what they point to must live until drawEntry returns. A null
// textColour leaves the choice of colour to the look, and a null icon means the entry has none.
struct EntryOptions
{
    int height = 20;
    bool active = true;
    bool highlighted = false;
    bool ticked = false;
    juce::String text;
    const juce::Colour* textColour = nullptr;
    const juce::Drawable* icon = nullptr;
};

constexpr int entryWidth = 200;

DrawnEntry drawEntry (Tarvel::DefaultLookAndFeel& look, const EntryOptions& options)
{
    // The picture starts out transparent, so a test can tell what the entry painted from what it
    // left alone.
    DrawnEntry entry { PixelChecks::canvas (entryWidth, options.height), {} };
    RecordingContext context (entry.image);
    juce::Graphics g (context);

    // The fixed arguments make this an ordinary entry: not a separator, without a submenu and with
    // no shortcut text.
    look.drawPopupMenuItem (g, { entryWidth, options.height }, false, options.active, options.highlighted,
                            options.ticked, false, options.text, {}, options.icon, options.textColour);

    // Copied out because the context, and the glyphs it holds, end with this function.
    entry.glyphs = context.getGlyphs();
    return entry;
}
}

TEST (ComboBoxDrawing, DrawsAnArrowOutlineSizedByTheButton)
{
    struct Case { juce::Rectangle<int> button; int left, top, right, bottom; };

    // The arrow is centred on the button. The first button's middle is (120, 12), giving 114 to
    // 126 across and 8 to 16 down; the second's is (5, 15), giving 1 to 9 and 10 to 20.
    const Case cases[] =
    {
        { { 108, 0, 24, 24 }, 114, 8,  126, 16 },   // half the width, at most 8 high
        { { 0, 0, 10, 30 },   1,   10, 9,   20 }    // at most 8 wide, a third of the height
    };

    Tarvel::DefaultLookAndFeel look;
    juce::ComboBox box;
    box.setLookAndFeel (&look);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "button " << c.button.toString());
        auto image = PixelChecks::canvas (132, 30);
        juce::Graphics g (image);

        look.drawComboBox (g, 132, 30, false, c.button.getX(), c.button.getY(),
                           c.button.getWidth(), c.button.getHeight(), box);

        // The box is one flat colour; only the arrow's lines differ from it. Being 1.5 thick,
        // they reach into the pixel beyond each corner.
        EXPECT_EQ (PixelChecks::boundsOfPixelsOtherThan (image, boxColour),
                   juce::Rectangle<int>::leftTopRightBottom (c.left - 1, c.top - 1, c.right + 1, c.bottom + 1));

        // One pixel above the arrow's middle, (120, 11) in the first case: clear of the lines, but
        // covered if the arrow were filled.
        const auto inside = juce::Point<int> ((c.left + c.right) / 2, (c.top + c.bottom) / 2 - 1);
        EXPECT_TRUE (pixelIs (image, inside.x, inside.y, boxColour)) << "the arrow is an outline";
    }

    box.setLookAndFeel (nullptr);
}

// The panel's drop-down is 132 x 24: its text area leaves about 100 pixels for the text.
TEST (ComboBoxDrawing, ShrinksTheTextWithinTheMinimumSizeThenEndsItWithAnEllipsis)
{
    // shrinks means drawn in a smaller font than the look's combo-box font; shortened means that
    // even the font used is too small a reduction for the full text to fit.
    struct Case { const char* text; bool shrinks; bool shortened; };

    const Case cases[] =
    {
        { "Tessal-50",                         false, false },
        { "Choisir un produit",                true,  false },
        { "Choisir un produit ou un appareil", true,  true  }
    };

    Tarvel::DefaultLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        juce::ComboBox box;
        box.setLookAndFeel (&look);
        box.setBounds (0, 0, 132, 24);
        box.addItem (c.text, 1);
        box.setSelectedId (1, juce::dontSendNotification);

        // ComboBox does not hand out its label, so it is taken as the first child. It must be
        // fetched after setLookAndFeel, because a change of look makes the box build a new label.
        auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
        ASSERT_NE (label, nullptr);
        label->setText (c.text, juce::dontSendNotification);

        RecordingContext context (PixelChecks::canvas (label->getWidth(), label->getHeight()));
        juce::Graphics g (context);
        look.drawLabel (g, *label);

        const auto& glyphs = context.getGlyphs();
        ASSERT_FALSE (glyphs.empty());
        const auto& font = glyphs.front().font;

        // A scale of exactly 1 shows that room was gained by lowering the font's height, not by
        // narrowing the letters.
        EXPECT_EQ (font.getHorizontalScale(), 1.0f) << "squeezed sideways";
        EXPECT_GE (font.getHeight(), Tarvel::FontFit::minimumHeight);
        EXPECT_EQ (font.getHeight() < look.getComboBoxFont (box).getHeight(), c.shrinks);

        // The width is measured with the font actually drawn, inside the label's border, because
        // that is the room the text really has.
        const auto textArea = look.getLabelBorderSize (*label).subtractedFrom (label->getLocalBounds());
        // Text still too wide at the smallest size is cut short, with an ellipsis, inside the area.
        EXPECT_EQ (font.getStringWidthFloat (c.text) > (float) textArea.getWidth(), c.shortened);
        // This looks at where the last glyph starts, which for a shortened text belongs to the
        // ellipsis.
        EXPECT_LT (glyphs.back().x, (float) textArea.getRight());

        // The box only refers to the look and does not own it.
        box.setLookAndFeel (nullptr);
    }
}

// With nothing chosen the framework draws the drop-down's text for that in the label's font; the
// look fits that text as it fits an item's: shrunk within the minimum size before it is cut short.
TEST (ComboBoxDrawing, FitsTheTextForNothingChosenLikeAnItemsText)
{
    Tarvel::DefaultLookAndFeel look;
    juce::ComboBox box;
    box.setLookAndFeel (&look);
    box.setBounds (0, 0, 132, 24);
    const juce::String text ("Choisir un produit");
    box.setTextWhenNothingSelected (text);

    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    RecordingContext context (PixelChecks::canvas (label->getWidth(), label->getHeight()));
    juce::Graphics g (context);
    // Called directly because this text is not the label's own: the label lends its font and area,
    // while the string comes from the box.
    look.drawComboBoxTextWhenNothingSelected (g, box, *label);

    const auto& glyphs = context.getGlyphs();
    ASSERT_FALSE (glyphs.empty());
    EXPECT_LT (glyphs.front().font.getHeight(), look.getComboBoxFont (box).getHeight()) << "shrunk";
    EXPECT_EQ (glyphs.front().font.getHorizontalScale(), 1.0f) << "squeezed sideways";
    // Spaces are not counted as glyphs, so the 18 characters of this text must give 7 + 2 + 7 =
    // 16. A shortened text would give another number.
    EXPECT_EQ ((int) glyphs.size(), text.removeCharacters (" ").length()) << "cut short";

    box.setLookAndFeel (nullptr);
}

TEST (PopupMenuDrawing, FillsTheBackgroundWithAOnePixelFrame)
{
    Tarvel::DefaultLookAndFeel look;
    auto image = PixelChecks::canvas (40, 30);
    juce::Graphics g (image);

    look.drawPopupMenuBackground (g, 40, 30);

    // Opposite corners, (0, 0) and (39, 29), stand for the frame; (1, 1) is the first pixel inside
    // it and shows that the frame is only one pixel thick.
    EXPECT_TRUE (pixelIs (image, 0, 0, highlightColour));
    EXPECT_TRUE (pixelIs (image, 39, 29, highlightColour));
    EXPECT_TRUE (pixelIs (image, 1, 1, boxColour));
    EXPECT_TRUE (pixelIs (image, 20, 15, boxColour));
}

// Entries of every height: the text keeps the menu's font where the entry leaves room for it,
// shrinks in lower entries so that the entry stays about a third taller than the text, never
// below the smallest size text may have, and starts beyond a left border wide enough for a
// square picture (the tick or an icon) of the entry's height.
TEST (PopupMenuDrawing, SizesTheTextAndItsLeftBorderToTheEntry)
{
    Tarvel::DefaultLookAndFeel look;
    const auto menuFontHeight = look.getPopupMenuFont().getHeight();
    // Carried from one height to the next. The heights only rise, so comparing with the previous
    // entry is enough to show that neither value ever drops.
    float previousFontHeight = 0.0f, previousStart = 0.0f;

    for (int height = 10; height <= 30; ++height)
    {
        SCOPED_TRACE (testing::Message() << "entry height " << height);
        EntryOptions options;
        options.height = height;
        options.text = "Tessal-5R";

        const auto entry = drawEntry (look, options);
        ASSERT_FALSE (entry.glyphs.empty());
        const auto fontHeight = entry.glyphs.front().font.getHeight();
        const auto start = entry.glyphs.front().x;

        EXPECT_LE (fontHeight, menuFontHeight);
        EXPECT_GE (fontHeight, Tarvel::FontFit::minimumHeight);
        // With the next check this pins the font height to the entry height divided by 1.3, held
        // between the minimum and the menu font's height. An entry 26 high, for example, has room
        // for text 20 high, and gets exactly that only if the menu font is at least as tall.
        EXPECT_TRUE (fontHeight == Tarvel::FontFit::minimumHeight || fontHeight * 1.3f <= (float) height + 1.0e-3f)
            << "text " << fontHeight << " high crowds the entry";
        // The opposite bound: text smaller than the menu's font is accepted only if the entry is
        // too low for anything larger.
        EXPECT_TRUE (fontHeight == menuFontHeight || fontHeight * 1.3f >= (float) height - 1.0e-3f)
            << "text " << fontHeight << " high is smaller than the entry needs";
        EXPECT_GE (fontHeight, previousFontHeight) << "smaller than in a lower entry";

        // A square picture is as wide as the entry is high, so text starting left of that would
        // run into it.
        EXPECT_GE (start, (float) height) << "no room for a square picture";
        EXPECT_GE (start, previousStart) << "starts further left than in a lower entry";

        previousFontHeight = fontHeight;
        previousStart = start;
    }
}

TEST (PopupMenuDrawing, ColoursEntriesByHighlightAndActivity)
{
    const juce::Colour ownColour (0xff00ff00);
    const juce::Colour translucentColour (0x8000ff00);
    const juce::Colour menuText (0xffa0a0a0);
    const juce::Colour white (0xffffffff);

    struct Case { bool highlighted, active; const juce::Colour* textColour; juce::Colour expectedText; };

    // The last row tells replacing from multiplying: alpha 0x80 is about 0.5, so multiplying by
    // 0.3 would leave about 0.15, where 0.3 is expected. In the third row the same colour passes
    // through untouched.
    const Case cases[] =
    {
        { false, true,  nullptr,    menuText },
        { false, true,  &ownColour, ownColour },
        { false, true,  &translucentColour, translucentColour },   // an active entry keeps its colour's alpha
        { true,  true,  &ownColour, white },                    // the highlight's text colour wins
        { true,  false, nullptr,    white.withAlpha (0.3f) },   // text faded, highlight at full strength
        { false, false, &ownColour, ownColour.withAlpha (0.3f) },
        { false, false, &translucentColour, ownColour.withAlpha (0.3f) }    // faded to 0.3 whatever its own alpha
    };

    Tarvel::DefaultLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "highlighted " << c.highlighted << ", active " << c.active
                                         << ", own colour " << (c.textColour != nullptr ? c.textColour->toDisplayString (true) : "none"));
        EntryOptions options;
        options.highlighted = c.highlighted;
        options.active = c.active;
        options.textColour = c.textColour;
        options.text = "Vio I";

        const auto entry = drawEntry (look, options);

        ASSERT_FALSE (entry.glyphs.empty());
        EXPECT_TRUE (colourIs (entry.glyphs.front().colour, c.expectedText));

        const auto expectedHighlight = c.highlighted ? highlightColour : transparent;
        // Together with the opposite corner at (198, 18), this spans the inner area of the 200 x
        // 20 entry.
        EXPECT_TRUE (pixelIs (entry.image, 1, 1, expectedHighlight));
        EXPECT_TRUE (pixelIs (entry.image, entryWidth - 2, options.height - 2, expectedHighlight));
        EXPECT_TRUE (pixelIs (entry.image, 0, 0, transparent)) << "the highlight leaves a 1-pixel border";
    }
}

TEST (PopupMenuDrawing, DrawsTheTickOrTheIconInTheLeftBorder)
{
    // Entry 18 high: left border 22, so pictures fit within (2, 1, 18, 16).
    juce::DrawableImage smallIcon (juce::Image (juce::Image::ARGB, 4, 4, true));
    // Larger than the 18 x 16 area in both directions, so it has to be scaled down; the 4 x 4 icon
    // fits as it is.
    juce::DrawableImage largeIcon (juce::Image (juce::Image::ARGB, 32, 32, true));

    for (auto* icon : { &smallIcon, &largeIcon })
    {
        // getImage returns a handle to the icon's own pixels, so clearing the copy colours the
        // icon itself.
        auto picture = icon->getImage();
        picture.clear (picture.getBounds(), juce::Colours::red);
    }

    // exactInk is given where the bounds follow from arithmetic. The tick is a drawn shape, so for
    // it only the limits and the vertical centre are checked.
    struct Case { bool ticked; const juce::Drawable* icon; std::optional<juce::Rectangle<int>> exactInk; bool anyInk; };

    // Small icon: 2 + (18 - 4) / 2 = 9 across and 1 + (16 - 4) / 2 = 7 down. Its row is ticked
    // too, and the bounds show that only the icon is drawn. Large icon: the height limits the
    // scale to 16 / 32, giving 16 x 16 at 2 + (18 - 16) / 2 = 3.
    const Case cases[] =
    {
        { false, nullptr,    std::nullopt,                 false },
        { true,  nullptr,    std::nullopt,                 true },
        { true,  &smallIcon, juce::Rectangle<int> (9, 7, 4, 4),   true },   // centred, never enlarged
        { false, &largeIcon, juce::Rectangle<int> (3, 1, 16, 16), true }    // scaled down to fit
    };

    Tarvel::DefaultLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "ticked " << c.ticked << ", icon " << (c.icon != nullptr));
        EntryOptions options;
        options.height = 18;
        options.ticked = c.ticked;
        options.icon = c.icon;

        // The entry has no text and no highlight, so all ink found belongs to the tick or the
        // icon.
        const auto ink = PixelChecks::inkBounds (drawEntry (look, options).image);

        EXPECT_EQ (! ink.isEmpty(), c.anyInk);

        if (c.exactInk.has_value())
        {
            EXPECT_EQ (ink, *c.exactInk);
        }
        else if (c.anyInk)
        {
            EXPECT_GE (ink.getX(), 2);
            // The picture area ends at 2 + 18 = 20, two pixels short of the left border's end at
            // 22.
            EXPECT_LE (ink.getRight(), 22 - 2);
            EXPECT_NEAR (ink.toFloat().getCentreY(), 9.0f, 1.0f) << "the tick is centred on the entry";
        }
    }
}

TEST (ScrollbarDrawing, OutlinesTheThumbInsideAnInset)
{
    // A vertical bar; the thumb runs from 20 to 60 and its outline is 1.5 thick inside the inset.
    struct Case { int width, thumbSize; bool mouseOver; int inset; juce::Colour ink; };

    // Widths 15 and 16 sit on either side of the step in the inset. The last row changes only the
    // hover flag, so any difference in ink comes from that.
    const Case cases[] =
    {
        { 15, 40, false, 2, restInk },
        { 16, 40, false, 3, restInk },    // the inset grows at 16 pixels
        { 16, 40, true,  3, hoverInk }
    };

    Tarvel::DefaultLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "width " << c.width << ", over " << c.mouseOver);
        juce::ScrollBar bar (true);
        bar.setLookAndFeel (&look);
        bar.setBounds (0, 0, c.width, 100);
        auto image = PixelChecks::canvas (c.width, 100);
        juce::Graphics g (image);

        // The mouse-down flag does not change the thumb's colour.
        look.drawScrollbar (g, bar, 0, 0, c.width, 100, true, 20, c.thumbSize, c.mouseOver, true);

        // Halfway between the thumb's ends at 20 and 60, so the row crosses only its two long
        // sides.
        const auto middle = 40;
        // For width 16 and inset 3 the row must read black at 2, ink at 3, ink at 12 and black at
        // 13. Down the centre column, x = 8, the outline begins at 20 + 3 = 23, with black at 22.
        EXPECT_TRUE (pixelIs (image, c.inset - 1, middle, black));
        EXPECT_TRUE (pixelIs (image, c.inset, middle, c.ink));
        EXPECT_TRUE (pixelIs (image, c.width - c.inset - 1, middle, c.ink));
        EXPECT_TRUE (pixelIs (image, c.width - c.inset, middle, black));
        EXPECT_TRUE (pixelIs (image, c.width / 2, 20 + c.inset, c.ink));
        EXPECT_TRUE (pixelIs (image, c.width / 2, 20 + c.inset - 1, black));
        EXPECT_TRUE (pixelIs (image, c.width / 2, middle, black)) << "the thumb is not filled";

        bar.setLookAndFeel (nullptr);
    }
}

TEST (ScrollbarDrawing, ShowsOnlyTheBackgroundWithoutAThumb)
{
    Tarvel::DefaultLookAndFeel look;
    juce::ScrollBar bar (true);
    bar.setLookAndFeel (&look);
    auto image = PixelChecks::canvas (16, 100);
    juce::Graphics g (image);

    // The thumb size is 0 while the thumb start and the hover flag are still set; neither may
    // leave a mark on the black bar.
    look.drawScrollbar (g, bar, 0, 0, 16, 100, true, 20, 0, true, false);

    EXPECT_EQ (PixelChecks::boundsOfPixelsOtherThan (image, black), juce::Rectangle<int>());
    bar.setLookAndFeel (nullptr);
}

TEST (ProgressBarDrawing, ShowsABarBelowOneAndStripesOtherwise)
{
    // 102 x 10: the bar's inner area is 100 wide; a one-pixel frame stays background.
    const juce::Colour background (0xffffffff);
    const juce::Colour foreground (0xff00a1e9);
    // Stripes are the foreground at 0.85 over the background, so they can be told from a solid
    // bar, which shows the foreground undiluted.
    const auto stripe = background.overlaidWith (foreground.withAlpha (0.85f));

    // Without a value for filledPixels the case expects stripes.
    struct Case { double progress; std::optional<int> filledPixels; };

    // 1.0 is the first value that no longer gives a bar. NaN compares false with every number, so
    // it has to end up with the striped cases and not be turned into a width.
    const Case cases[] =
    {
        { 0.5,   50 },
        { 0.999, 99 },          // 99.9 pixels: the last one only partly
        { 1.0,   std::nullopt },
        { -0.1,  std::nullopt },
        { std::nan (""), std::nullopt }
    };

    Tarvel::DefaultLookAndFeel look;
    // The bar keeps a reference to this variable, so it must outlive the bar. What is drawn
    // follows the progress passed to drawProgressBar, not this value.
    double value = 0.0;
    juce::ProgressBar bar (value);
    bar.setColour (juce::ProgressBar::backgroundColourId, background);
    bar.setColour (juce::ProgressBar::foregroundColourId, foreground);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "progress " << c.progress);
        auto image = PixelChecks::canvas (102, 10);
        juce::Graphics g (image);
        look.drawProgressBar (g, bar, 102, 10, c.progress, {});

        // The top and bottom rows stay background along the whole width, stripes or not; the two
        // side columns are sampled after the loop.
        for (auto x = 0; x < 102; ++x)
        {
            EXPECT_TRUE (pixelIs (image, x, 0, background));
            EXPECT_TRUE (pixelIs (image, x, 9, background));
        }

        EXPECT_TRUE (pixelIs (image, 0, 5, background));
        EXPECT_TRUE (pixelIs (image, 101, 5, background));

        if (c.filledPixels.has_value())
        {
            // The inner area starts at x = 1, so at 0.5 the filled pixels are 1 to 50. Pixel 51 is
            // skipped as a possible soft edge, and 52 must be background. At 0.999 pixel 99 is
            // full, 100 is partly covered and skipped, and 101 is the frame.
            EXPECT_TRUE (pixelIs (image, 1, 5, foreground));
            EXPECT_TRUE (pixelIs (image, *c.filledPixels, 5, foreground));
            EXPECT_TRUE (pixelIs (image, *c.filledPixels + 2, 5, background));
            continue;
        }

        auto gaps = 0, stripes = 0, solid = 0;

        // Counts along one row inside the frame. Smoothed stripe edges match none of the three
        // colours, so the counts need not add up to 100 and only their presence or absence is
        // checked.
        for (auto x = 1; x < 101; ++x)
        {
            const auto pixel = image.getPixelAt (x, 5);
            gaps += pixel == background ? 1 : 0;
            stripes += colourIs (pixel, stripe, 2) ? 1 : 0;
            solid += pixel == foreground ? 1 : 0;
        }

        EXPECT_GT (gaps, 0);
        EXPECT_GT (stripes, 0);
        EXPECT_EQ (solid, 0);
    }
}

TEST (ProgressBarDrawing, DrawsTextInTheBarsOwnColourOrAContrastingOne)
{
    const juce::Colour background (0xffffffff);
    const juce::Colour foreground (0xff00a1e9);
    const juce::Colour ownText (0xffff0000);

    Tarvel::DefaultLookAndFeel look;
    double value = 0.5;

    for (const auto hasOwnColour : { false, true })
    {
        SCOPED_TRACE (testing::Message() << "own text colour " << hasOwnColour);
        juce::ProgressBar bar (value);
        bar.setColour (juce::ProgressBar::backgroundColourId, background);
        bar.setColour (juce::ProgressBar::foregroundColourId, foreground);

        // The text colour is looked up under the Label's id, and only when it has been set on the
        // bar itself; otherwise a colour contrasting with both bar colours is expected.
        if (hasOwnColour)
            bar.setColour (juce::Label::textColourId, ownText);

        RecordingContext context (PixelChecks::canvas (100, 20));
        juce::Graphics g (context);
        look.drawProgressBar (g, bar, 100, 20, 0.5, "50%");

        // Guards the call to front below, which is not allowed on an empty list.
        ASSERT_FALSE (context.getGlyphs().empty());
        const auto& glyph = context.getGlyphs().front();
        EXPECT_TRUE (colourIs (glyph.colour, hasOwnColour ? ownText : juce::Colour::contrasting (background, foreground)));
        EXPECT_FLOAT_EQ (glyph.font.getHeight(), 18.0f);
    }
}
