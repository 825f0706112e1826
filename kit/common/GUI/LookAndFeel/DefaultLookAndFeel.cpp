/*
 * Draws the kit's standard controls, menus and title bars, and decides on their fonts, focus
 * outlines and shadows. The constructor fills the colour table and the ink palettes that the
 * drawing methods use later. Most controls take their ink from the standardInk palette according
 * to their state, while menus and backgrounds use colours looked up by id. Text either is squeezed
 * sideways to fit or, in labels that forbid squeezing, gets a smaller font. The typeface name and
 * the language are stored here and passed along at each typeface lookup.
 */
#include "DefaultLookAndFeel.h"

#include "Controls/ButtonFontSource.h"
#include "Controls/PressRule.h"
#include "Controls/ToggleImageButton.h"
#include "FocusRing.h"
#include "FocusVisibility.h"
#include "FontFit.h"
#include "Platform/WindowSystem.h"
#include "Resources/ImageId.h"
#include "TypefaceResolver.h"

namespace Tarvel
{

namespace
{
/** What a label shows: its text, or, in a drop-down with nothing chosen, the drop-down's
    text for that, which the framework draws in the label's font. */
juce::String shownText (const juce::Label& label)
{
    // The cast gives null for a label without a parent as well as for one outside a drop-down, and
    // then the label's own text is used.
    auto* box = dynamic_cast<const juce::ComboBox*> (label.getParentComponent());
    return box != nullptr && label.getText().isEmpty() ? box->getTextWhenNothingSelected() : label.getText();
}

/** Graphics::drawFittedText, laid out afresh at each call: the framework's cache of drawn
    texts would keep each text's layout, with room reserved for 128 glyphs (6.4 KB), for as
    long as the process runs. */
void drawFittedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                     juce::Justification justification, float minimumHorizontalScale)
{
    // Skips the costly layout when nothing would show, for instance when a repaint touches another
    // part of the window.
    if (text.isEmpty() || area.isEmpty() || ! g.clipRegionIntersects (area))
        return;

    const auto box = area.toFloat();
    juce::GlyphArrangement arrangement;
    // Uses the font set on the context, so callers must set it first. The text gets one line, is
    // squeezed down to the minimum scale, and is cut with an ellipsis if it is still too wide.
    arrangement.addFittedText (g.getCurrentFont(), text, box.getX(), box.getY(), box.getWidth(), box.getHeight(),
                               justification, 1, minimumHorizontalScale);
    arrangement.draw (g);
}

// One default colour, as 0xAARRGGBB, for a framework colour id.
struct ColourSchemeEntry
{
    int colourId;
    juce::uint32 argb;
};

constexpr ColourSchemeEntry colourScheme[] =
{
    { juce::TextButton::buttonColourId,                          0xff1a1a1a },
    { juce::TextButton::buttonOnColourId,                        0xff1a1a1a },
    { juce::ToggleButton::textColourId,                          0xffffffff },
    { juce::Label::backgroundColourId,                           0x00000000 },
    { juce::Label::textColourId,                                 0xffffffff },
    { juce::Label::outlineColourId,                              0x00000000 },
    { juce::TextEditor::focusedOutlineColourId,                  0xff5ac4f1 },
    { juce::TextEditor::shadowColourId,                          0x00000000 },
    { juce::Slider::textBoxOutlineColourId,                      0x00000000 },
    { juce::Toolbar::backgroundColourId,                         0xff000000 },
    { juce::Toolbar::buttonMouseOverBackgroundColourId,          0xff000000 },
    { juce::Toolbar::buttonMouseDownBackgroundColourId,          0xff000000 },
    { juce::Toolbar::labelTextColourId,                          0xffa0a0a0 },
    { juce::ScrollBar::backgroundColourId,                       0xff000000 },
    { juce::ListBox::backgroundColourId,                         0xff1a1a1a },
    { juce::ListBox::textColourId,                               0xffffffff },
    { juce::GroupComponent::textColourId,                        0xffffffff },
    { juce::GroupComponent::outlineColourId,                     0x66ffffff },
    { juce::AlertWindow::backgroundColourId,                     0xff535353 },
    { juce::AlertWindow::textColourId,                           0xffffffff },
    { juce::ComboBox::textColourId,                              0xffffffff },
    { juce::ComboBox::backgroundColourId,                        0xff1a1a1a },
    { juce::ComboBox::buttonColourId,                            0xff1a1a1a },
    { juce::ComboBox::outlineColourId,                           0xff1a1a1a },
    { juce::PopupMenu::backgroundColourId,                       0xff1a1a1a },
    { juce::PopupMenu::textColourId,                             0xffa0a0a0 },
    { juce::PopupMenu::headerTextColourId,                       0xffa0a0a0 },
    { juce::PopupMenu::highlightedBackgroundColourId,            0xff606060 },
    { juce::PopupMenu::highlightedTextColourId,                  0xffffffff },
    { juce::DirectoryContentsDisplayComponent::textColourId,     0xffffffff },
    { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xff303030 },
    { juce::TooltipWindow::backgroundColourId,                   0xffb3b3b3 },
    { juce::TooltipWindow::textColourId,                         0xff000000 }
};

// Off normal, off over, off down, on normal, on over, on down; in ColourSetIndex order.
constexpr juce::uint32 colourSetValues[][6] =
{
    { 0xff808080, 0xffffffff, 0xff333333, 0xff5ac4f1, 0xffbce4f9, 0xff00a1e9 },
    { 0xff808080, 0xffffffff, 0xff333333, 0xffef8bb6, 0xfff7cade, 0xffe50082 },
    { 0xffc0c0c0, 0xffffffff, 0xff808080, 0xff5ac4f1, 0xffbce4f9, 0xff00a1e9 }
};

const juce::Colour tickBoxOutlineColour { juce::Colours::white };
const juce::Colour disabledTickBoxOutlineColour { juce::Colours::lightgrey };
const juce::Colour activeTitleBarColour { 0xff595959 };
const juce::Colour inactiveTitleBarColour { 0xff404040 };
const juce::Colour activeTitleTextColour { juce::Colours::white };
const juce::Colour inactiveTitleTextColour { juce::Colours::grey };
const juce::Colour separatorShadowColour { 0x33000000 };
const juce::Colour separatorHighlightColour { 0x66ffffff };
const juce::Colour resizerBarColour { juce::Colours::black };

// Shared by the scroll bar's chevrons and thumb and by the drop-down's arrow, so they keep the
// same weight.
constexpr float inkLineThickness = 1.5f;
constexpr float tickBoxOutlineThickness = 2.0f;
// Text may shrink to 70 percent of its natural width before it is cut.
constexpr float minimumHorizontalTextScale = 0.7f;
constexpr float inactiveMenuItemOpacity = 0.3f;
constexpr float popupMenuFontHeight = 14.0f;
constexpr float stripeOpacity = 0.85f;

// Maps the framework's title bar button types to images; an unknown type gets the arrow, so that a
// valid image comes back in each case.
ImageId titleBarImageFor (int buttonType)
{
    switch (buttonType)
    {
        case juce::DocumentWindow::minimiseButton:  return imageMinimizeWindow;
        case juce::DocumentWindow::maximiseButton:  return imageMaximizeWindow;
        case juce::DocumentWindow::closeButton:     return imageCloseWindow;
        default:                                    return imageArrow;
    }
}

// Draws two strokes that meet at tip, in the colour already set on the context.
void drawChevron (juce::Graphics& g, float w, float h,
                  juce::Point<float> end1, juce::Point<float> tip, juce::Point<float> end2)
{
    // Points are fractions of the button's width and height.
    const auto scaled = [w, h] (juce::Point<float> p) { return juce::Point<float> (p.x * w, p.y * h); };
    g.drawLine ({ scaled (end1), scaled (tip) }, inkLineThickness);
    g.drawLine ({ scaled (end2), scaled (tip) }, inkLineThickness);
}
}

DefaultLookAndFeel::DefaultLookAndFeel()
{
    // A set's position in this array is its ColourSetIndex, so the rows must be added in order.
    for (const auto& values : colourSetValues)
        m_colourSets.add (new ControlColourSet (values[0], values[1], values[2],
                                                values[3], values[4], values[5]));

    // These are defaults of the look: a colour set on a component itself takes precedence when it
    // is looked up through the component.
    for (const auto& entry : colourScheme)
        setColour (entry.colourId, juce::Colour (entry.argb));

    // Watching for keyboard use from the start, so the first Tab in any window already counts
    // and the first focused button already follows the press rule.
    FocusVisibility::getInstance();
    PressRule::getInstance();
}

DefaultLookAndFeel::~DefaultLookAndFeel() = default;

const ControlColourSet* DefaultLookAndFeel::getColourSet (ColourSetIndex index) const
{
    return m_colourSets[index];
}

//==============================================================================
void DefaultLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button&, const juce::Colour& backgroundColour,
                                               bool, bool)
{
    // The background ignores the mouse flags; drawButtonText() shows hovering and pressing through
    // the colour of the text.
    g.fillAll (backgroundColour);
}

juce::Font DefaultLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    // A button that is also a ButtonFontSource decides on its own font, regardless of its height.
    if (const auto* source = dynamic_cast<const ButtonFontSource*> (&button))
        return source->getFont();

    return juce::LookAndFeel_V2::getTextButtonFont (button, buttonHeight);
}

void DefaultLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                         bool isMouseOver, bool isButtonDown)
{
    // Must come before drawFittedText(), which lays the text out in the context's current font.
    g.setFont (getTextButtonFont (button, button.getHeight()));
    m_colourSets[standardInk]->apply (button.getToggleState(), isButtonDown, isMouseOver,
                                      button.isEnabled(), g, 1.0f);
    drawFittedText (g, button.getButtonText(), button.getLocalBounds(), juce::Justification::centred,
                    minimumHorizontalTextScale);
}

void DefaultLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float,
                                      bool ticked, bool isEnabled, bool, bool)
{
    // Both sizes follow the width; the state comes from the component, not the flags.
    const auto side = w * 0.7f;
    // The two insets and the side add up to the width. For w = 20 the box is 14 wide and starts 3
    // in from x.
    const auto inset = w * 0.15f;

    g.setColour (isEnabled ? tickBoxOutlineColour : disabledTickBoxOutlineColour);
    g.drawRect (x + inset, y + inset, side, side, tickBoxOutlineThickness);

    m_colourSets[standardInk]->apply (ticked, &component, g, 1.0f);
    // The square is filled whether ticked or not; ticked only selects the on half of the palette.
    // The 3 pixels left on each side hold the 2-pixel outline and a 1-pixel gap: a box of 14 has a
    // fill of 8.
    g.fillRect (x + inset + 3.0f, y + inset + 3.0f, side - 6.0f, side - 6.0f);
}

//==============================================================================
void DefaultLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                          double progress, const juce::String& textToShow)
{
    const auto background = bar.findColour (juce::ProgressBar::backgroundColourId);
    const auto foreground = bar.findColour (juce::ProgressBar::foregroundColourId);

    g.fillAll (background);

    // Anything outside [0, 1), including 1 itself and NaN, means "busy": moving stripes.
    if (progress >= 0.0 && progress < 1.0)
    {
        // The filled part lies inside a one-pixel frame: a bar 202 wide at 0.5 gets 100 pixels,
        // starting at x = 1.
        const auto filled = juce::jlimit (0.0, width - 2.0, progress * (width - 2.0));
        g.setColour (foreground);
        g.fillRect (juce::Rectangle<float> (1.0f, 1.0f, (float) filled, (float) (height - 2)));
    }
    else
    {
        drawProgressStripes (g, width, height, foreground);
    }

    // Drawn last so that the text lies over the filled part or the stripes.
    if (textToShow.isNotEmpty())
        drawProgressText (g, bar, width, height, textToShow, background, foreground);
}

void DefaultLookAndFeel::drawProgressStripes (juce::Graphics& g, int width, int height, juce::Colour foreground)
{
    // A height of zero would make the period zero and the modulo below a division by zero.
    if (width <= 0 || height <= 0)
        return;

    g.setColour (foreground);

    // One pixel to the left every 15 ms, wrapping after one period.
    const auto period = height * 2;
    // The phase comes from the clock, so no state is kept between repaints. At a height of 20 the
    // period is 40 pixels and one round takes 600 ms.
    const auto phase = (int) ((juce::Time::getMillisecondCounter() / 15u) % (juce::uint32) period);
    const auto halfPeriod = (float) period * 0.5f;

    juce::Path stripes;

    // Each stripe leans left by half a period towards the bottom, which is the bar's height and so
    // 45 degrees. The loop therefore goes past the right edge: the lower right corner is covered
    // by stripes whose top lies beyond the width.
    for (auto x = (float) -phase; x < (float) (width + period); x += (float) period)
        stripes.addQuadrilateral (x, 0.0f, x + halfPeriod, 0.0f,
                                  x, (float) height, x - halfPeriod, (float) height);

    // The fill keeps a one-pixel frame clear of stripes.
    juce::Image fill (juce::Image::ARGB, width, height, true);

    {
        // The inner scope ends this context before the image is used as a fill, so that all
        // drawing into it is finished.
        juce::Graphics fillGraphics (fill);
        fillGraphics.setColour (foreground);
        fillGraphics.fillRect (juce::Rectangle<float> (1.0f, 1.0f, (float) (width - 2), (float) (height - 2)));
    }

    // The image is as large as the bar and starts at its origin, so a single tile covers it and
    // the transparent border of the image blanks out the stripes there.
    g.setTiledImageFill (fill, 0, 0, stripeOpacity);
    g.fillPath (stripes);
}

void DefaultLookAndFeel::drawProgressText (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                           const juce::String& text, juce::Colour background, juce::Colour foreground)
{
    // The text can lie across both the filled and the empty part, so the automatic colour is
    // chosen to stand out against both. A label text colour set on the bar itself goes first.
    g.setColour (bar.isColourSpecified (juce::Label::textColourId) ? bar.findColour (juce::Label::textColourId)
                                                                   : juce::Colour::contrasting (background, foreground));
    g.setFont (juce::Font ((float) height * 0.9f));
    g.drawText (text, 0, 0, width, height, juce::Justification::centred, false);
}

//==============================================================================
void DefaultLookAndFeel::drawScrollbarButton (juce::Graphics& g, juce::ScrollBar& bar, int width, int height,
                                              int buttonDirection, bool, bool isMouseOver, bool isButtonDown)
{
    // A scroll bar button has no on state, so it always uses the off half of the palette.
    m_colourSets[standardInk]->apply (false, isButtonDown, isMouseOver, bar.isEnabled(), g, 1.0f);

    const auto w = (float) width;
    const auto h = (float) height;

    // The directions are 0 up, 1 right, 2 down and 3 left, as the middle point, the tip, shows: in
    // case 0 it lies at 0.3 of the height, above both ends at 0.7. Another value draws nothing.
    switch (buttonDirection)
    {
        case 0:  drawChevron (g, w, h, { 0.2f, 0.7f }, { 0.5f, 0.3f }, { 0.8f, 0.7f }); break;
        case 1:  drawChevron (g, w, h, { 0.3f, 0.2f }, { 0.7f, 0.5f }, { 0.3f, 0.8f }); break;
        case 2:  drawChevron (g, w, h, { 0.2f, 0.3f }, { 0.5f, 0.7f }, { 0.8f, 0.3f }); break;
        case 3:  drawChevron (g, w, h, { 0.7f, 0.2f }, { 0.3f, 0.5f }, { 0.7f, 0.8f }); break;
        default: break;
    }
}

void DefaultLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                        bool isMouseOver, bool)
{
    g.fillAll (bar.findColour (juce::ScrollBar::backgroundColourId));

    // With no thumb to show, only the track is painted.
    if (thumbSize <= 0)
        return;

    // A bar of the default width of 16 gets the wider inset; thinner ones keep more room for the
    // thumb.
    const auto inset = juce::jmin (width, height) >= 16 ? 3.0f : 2.0f;

    // Pressing the thumb does not change its colour, only hovering does.
    m_colourSets[standardInk]->apply (false, false, isMouseOver, bar.isEnabled(), g, 1.0f);

    // The inset applies on all four sides. A vertical bar 16 wide with a thumb of 40 starting at
    // 100 gives a frame 10 wide and 34 high, its top at 103.
    const auto thumb = isScrollbarVertical
                           ? juce::Rectangle<float> ((float) x + inset, (float) thumbStartPosition + inset,
                                                     (float) width - 2.0f * inset, (float) thumbSize - 2.0f * inset)
                           : juce::Rectangle<float> ((float) thumbStartPosition + inset, (float) y + inset,
                                                     (float) thumbSize - 2.0f * inset, (float) height - 2.0f * inset);
    g.drawRect (thumb, inkLineThickness);
}

int DefaultLookAndFeel::getDefaultScrollbarWidth()
{
    return 16;
}

int DefaultLookAndFeel::getScrollbarButtonSize (juce::ScrollBar& bar)
{
    // The buttons follow the bar's thickness, not its length: a bar 16 thick gets buttons of 14.
    return (bar.isVertical() ? bar.getWidth() : bar.getHeight()) - 2;
}

//==============================================================================
void DefaultLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    // The border has the colour of the highlight, so changing that colour id changes both.
    g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
    g.drawRect (0, 0, width, height);
}

void DefaultLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                            bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                                            const juce::Drawable* icon, const juce::Colour* textColour)
{
    // The entry is laid out in its own coordinates, as if its area started at the origin.
    const juce::Graphics::ScopedSaveState savedState (g);
    // Moves the origin for this entry only; the saved state restores it on every way out,
    // including the early return for separators.
    g.setOrigin (area.getPosition());

    const auto w = area.getWidth();
    const auto h = area.getHeight();

    if (isSeparator)
    {
        drawPopupMenuSeparator (g, w, h);
        return;
    }

    // A colour given for the entry replaces the menu's text colour, but highlighting overrides
    // both.
    auto colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (1, 1, w - 2, h - 2);
        colour = findColour (juce::PopupMenu::highlightedTextColourId);
    }

    // Has to come before the opacity is changed, because setting a colour replaces the whole fill,
    // opacity included. The tick, the texts and the submenu arrow all draw with this fill.
    g.setColour (colour);

    // Everything from here on, but not the highlight, is faded for an inactive entry; an active
    // one keeps the alpha of its colour.
    if (! isActive)
        g.setOpacity (inactiveMenuItemOpacity);

    auto font = getPopupMenuFont();
    const auto maximumFontHeight = (float) h * 0.7692308f;

    // Shrinks the font for low entries only. At h = 20 the limit is about 15.4 and the 14-point
    // font stays; at h = 13 it is 10, and the font shrinks to that unless the kit's minimum height
    // is larger.
    if (font.getHeight() > maximumFontHeight)
        font.setHeight (juce::jmax (maximumFontHeight, FontFit::minimumHeight));

    g.setFont (font);

    // Room for an icon or a tick, kept even when there is neither, so that the texts of entries of
    // equal height line up. For h = 20 it is 25, and the icon gets 21 from x = 2.
    const auto leftBorder = (h * 5) / 4;

    // The icon replaces the tick when an entry has both. It brings its own colours, so the fading
    // is passed as an argument.
    if (icon != nullptr)
        icon->drawWithin (g, juce::Rectangle<float> (2.0f, 1.0f, (float) (leftBorder - 4), (float) (h - 2)),
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          isActive ? 1.0f : inactiveMenuItemOpacity);
    else if (isTicked)
        drawPopupMenuTick (g, h, leftBorder, font.getAscent());

    drawFittedText (g, text, { leftBorder, 0, w - 4 - leftBorder, h }, juce::Justification::centredLeft,
                    minimumHorizontalTextScale);

    // Shares the row with the text and is aligned to the right, ending 8 pixels before the edge;
    // the text itself may run up to 4 pixels before it.
    if (shortcutKeyText.isNotEmpty())
        g.drawText (shortcutKeyText, leftBorder, 0, w - 8 - leftBorder, h, juce::Justification::centredRight, true);

    if (hasSubMenu)
        drawPopupMenuSubMenuArrow (g, w, h);
}

void DefaultLookAndFeel::drawPopupMenuSeparator (juce::Graphics& g, int width, int height)
{
    // Two lines one pixel apart, dark above light, make a groove that starts and ends 5.5 pixels
    // from the edges.
    const auto y = (float) height * 0.5f;
    const auto right = (float) width - 5.5f;

    g.setColour (separatorShadowColour);
    g.drawLine (5.5f, y, right, y);
    g.setColour (separatorHighlightColour);
    g.drawLine (5.5f, y + 1.0f, right, y + 1.0f);
}

void DefaultLookAndFeel::drawPopupMenuTick (juce::Graphics& g, int height, int leftBorder, float ascent)
{
    const auto tick = getTickShape (1.0f);
    // Fits the tick into a box as high as the font's ascent and centred in the entry, keeping its
    // proportions. It takes the colour and the fading already set on the context.
    g.fillPath (tick, tick.getTransformToScaleToFit (2.0f, ((float) height - ascent) * 0.5f,
                                                     (float) (leftBorder - 4), ascent, true));
}

void DefaultLookAndFeel::drawPopupMenuSubMenuArrow (juce::Graphics& g, int width, int height)
{
    // Sized by the unadjusted menu font, whatever the entry's own font.
    const auto ascent = getPopupMenuFont().getAscent();
    // The arrow's base is 0.6 of the entry's height from the right edge: in an entry 100 wide and
    // 20 high it is at x = 88.
    const auto x = (float) width - (float) height * 0.6f;
    const auto middle = (float) height * 0.5f;

    juce::Path arrow;
    arrow.addTriangle (x, middle - ascent * 0.3f, x, middle + ascent * 0.3f, x + ascent * 0.36f, middle);
    g.fillPath (arrow);
}

// Gives the nominal font. drawPopupMenuItem() shrinks its own copy for low entries, so the value
// here stays the same for all of them.
juce::Font DefaultLookAndFeel::getPopupMenuFont()
{
    return juce::Font (popupMenuFontHeight);
}

void DefaultLookAndFeel::drawMenuBarBackground (juce::Graphics& g, int, int, bool, juce::MenuBarComponent&)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

//==============================================================================
void DefaultLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);

    // No hover flag is passed in, so the box itself is asked. A drop-down has no on state and uses
    // the off half.
    m_colourSets[standardInk]->apply (false, isButtonDown, box.isMouseOver (false), box.isEnabled(), g, 1.0f);

    // Larger buttons get an arrow in proportion, smaller ones a fixed 8 pixels, or the whole
    // button if it is smaller still. A width of 20 gives 10, 16 gives 8 and 6 gives 6.
    const auto arrowW = buttonW >= 17 ? (float) buttonW * 0.5f : (float) juce::jmin (buttonW, 8);
    const auto arrowH = buttonH >= 25 ? (float) buttonH * 0.33333334f : (float) juce::jmin (buttonH, 8);
    const auto cx = (float) buttonX + (float) buttonW * 0.5f;
    const auto cy = (float) buttonY + (float) buttonH * 0.5f;

    const juce::Point<float> topLeft (cx - arrowW * 0.5f, cy - arrowH * 0.5f);
    const juce::Point<float> topRight (cx + arrowW * 0.5f, cy - arrowH * 0.5f);
    const juce::Point<float> bottom (cx, cy + arrowH * 0.5f);

    // Three separate strokes outline a triangle that points down, centred on the button.
    g.drawLine ({ topLeft, topRight }, inkLineThickness);
    g.drawLine ({ topRight, bottom }, inkLineThickness);
    g.drawLine ({ bottom, topLeft }, inkLineThickness);
}

void DefaultLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The base places the label first; this look changes only how the text may be fitted.
    juce::LookAndFeel_V2::positionComboBoxText (box, label);

    // The selected item's text is never squeezed sideways: its font shrinks instead, and what
    // still does not fit ends with an ellipsis.
    label.setMinimumHorizontalScale (1.0f);
}

// The label's minimum scale selects how its text is fitted. Below 1 the label keeps its font and
// is squeezed when drawn; at 1, as positionComboBoxText() sets it, the font itself is made smaller
// here.
juce::Font DefaultLookAndFeel::getLabelFont (juce::Label& label)
{
    if (label.getMinimumHorizontalScale() < 1.0f)
        return label.getFont();

    // Measures against the width inside the label's border, since that is the room the text is
    // given.
    const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    return FontFit::shrunkToFit (label.getFont(), shownText (label), (float) textArea.getWidth());
}

//==============================================================================
void DefaultLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g,
                                                     int width, int height, int titleSpaceX, int titleSpaceW,
                                                     const juce::Image*, bool)
{
    drawTitleBar (g, window.getName(), window.isActiveWindow(), width, height, titleSpaceX, titleSpaceW);
}

void DefaultLookAndFeel::drawTitleBar (juce::Graphics& g, const juce::String& title, bool isActive,
                                       int width, int height, int titleSpaceX, int titleSpaceW)
{
    g.setColour (isActive ? activeTitleBarColour : inactiveTitleBarColour);
    g.fillRect (0, 0, width, height);

    // The font follows the height of the bar, less two pixels.
    g.setFont (juce::Font ((float) height - 2.0f, juce::Font::bold));
    g.setColour (isActive ? activeTitleTextColour : inactiveTitleTextColour);

    // Uses the larger side margin on both sides, which centres the title on the whole bar and not
    // just in the free space. For a bar 400 wide with the space at 10 and 300 wide, the margins
    // are 10 and 90; taking 90 twice leaves the title 90 to 310, clear of the buttons.
    const auto margin = juce::jmax (titleSpaceX, width - titleSpaceX - titleSpaceW);
    drawFittedText (g, title, { margin, 0, width - 2 * margin, height }, juce::Justification::centred,
                    minimumHorizontalTextScale);
}

juce::Button* DefaultLookAndFeel::createDocumentWindowButton (int buttonType)
{
    // The caller takes ownership of the new button.
    auto* button = new ToggleImageButton (titleBarImageFor (buttonType), false);

    // Screen readers name the close button. No text names the other buttons; the desktop's own
    // window commands reach what they do.
    if (buttonType == juce::DocumentWindow::closeButton)
        button->setTitle (m_closeButtonTitle);
    else
        button->setAccessible (false);

    return button;
}

//==============================================================================
std::unique_ptr<juce::FocusOutline> DefaultLookAndFeel::createFocusOutlineForComponent (juce::Component& component)
{
    // A component that is a desktop window of its own gets no outline; the empty pointer tells the
    // framework so.
    if (component.isOnDesktop())
        return {};

    // The focused text editor's outline colour is the kit's accent.
    return std::make_unique<juce::FocusOutline> (
        std::make_unique<FocusRing> (findColour (juce::TextEditor::focusedOutlineColourId)));
}

std::unique_ptr<juce::DropShadower> DefaultLookAndFeel::createDropShadowerForComponent (juce::Component& component)
{
    // A shadow has to blend with what lies behind the window, which needs a compositing desktop.
    // Null means no shadow.
    if (! WindowSystem::composesWindows())
        return {};

    return juce::LookAndFeel_V2::createDropShadowerForComponent (component);
}

//==============================================================================
void DefaultLookAndFeel::drawStretchableLayoutResizerBar (juce::Graphics& g, int, int, bool, bool, bool)
{
    g.fillAll (resizerBarColour);
}

//==============================================================================
juce::Typeface::Ptr DefaultLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // Never the framework's own lookup: it opens every font file of the system on first use.
    return TypefaceResolver::resolve (font, m_textTypefaceName, m_language);
}

// Only stores the language, for later typeface lookups and languageOf(). Call it before
// setTextTypefaceName(), which passes the stored language along with the name.
void DefaultLookAndFeel::setLanguage (const juce::String& language)
{
    m_language = language;
}

// Gives an empty string when the component is drawn by a look of another class.
juce::String DefaultLookAndFeel::languageOf (const juce::Component& component)
{
    const auto* look = dynamic_cast<const DefaultLookAndFeel*> (&component.getLookAndFeel());
    return look != nullptr ? look->m_language : juce::String();
}

void DefaultLookAndFeel::setTextTypefaceName (const juce::String& name)
{
    m_textTypefaceName = name;
    // The framework gets the same name as the one kept for getTypefaceForFont(), so that both
    // agree on what the default sans family means.
    juce::LookAndFeel::setDefaultSansSerifTypefaceName (name);
    TypefaceResolver::prepare (name, m_language);
}

// The title is read when a close button is created, so set it before the window's buttons are
// made; existing buttons keep their old one.
void DefaultLookAndFeel::setCloseButtonTitle (const juce::String& title)
{
    m_closeButtonTitle = title;
}

} // namespace Tarvel
