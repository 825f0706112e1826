#pragma once

#include "ControlColourSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Tarvel
{

/** The kit's dark house style for the framework's widgets. */
class DefaultLookAndFeel : public juce::LookAndFeel_V2
{
public:
    /** Indexes of the look's colour sets. */
    enum ColourSetIndex
    {
        standardInk = 0,    // buttons, tick boxes, arrows, scrollbars, title-bar buttons, slider "on" parts
        pinkInk = 1,        // the pink variant, drawn by nothing in the kit itself
        outlineInk = 2      // slider outlines
    };

    DefaultLookAndFeel();
    ~DefaultLookAndFeel() override;

    /** One of the look's three colour sets, owned by the look. */
    const ControlColourSet* getColourSet (ColourSetIndex index) const;

    //==============================================================================
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOver, bool isButtonDown) override;
    /** The button's own font when it chooses one (a ButtonFontSource), else the framework's. */
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOver, bool isButtonDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool isMouseOver, bool isButtonDown) override;

    //==============================================================================
    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height,
                          double progress, const juce::String& textToShow) override;

    //==============================================================================
    void drawScrollbarButton (juce::Graphics&, juce::ScrollBar&, int width, int height, int buttonDirection,
                              bool isScrollbarVertical, bool isMouseOver, bool isButtonDown) override;
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;
    int getDefaultScrollbarWidth() override;
    int getScrollbarButtonSize (juce::ScrollBar&) override;

    //==============================================================================
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                            bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void drawMenuBarBackground (juce::Graphics&, int width, int height, bool isMouseOverBar,
                                juce::MenuBarComponent&) override;

    //==============================================================================
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    /** The framework's place and font for the selected item's text, which is never squeezed. */
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    /** A label that may not squeeze its text (minimum horizontal scale 1) shrinks its font
        until the text fits, down to the kit's smallest size. */
    juce::Font getLabelFont (juce::Label&) override;

    //==============================================================================
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int width, int height,
                                     int titleSpaceX, int titleSpaceW,
                                     const juce::Image* icon, bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;

    //==============================================================================
    /** A ring in the accent colour around a control inside a window, shown only once the
        keyboard moves the focus; none for a window itself, whose title bar shows its focus. */
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent (juce::Component&) override;

    /** The framework's shadow beneath menus, boxes and windows, where the desktop composes
        windows: without a compositor its translucent shadow windows show as black bars. */
    std::unique_ptr<juce::DropShadower> createDropShadowerForComponent (juce::Component&) override;

    //==============================================================================
    void drawStretchableLayoutResizerBar (juce::Graphics&, int width, int height, bool isVerticalBar,
                                          bool isMouseOver, bool isMouseDragging) override;

    /** Resolves the requested family to an installed face that can draw the texts' language. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    //==============================================================================
    /** The language of the texts the look draws (a tag such as "ja" or "en_GB"), which faces
        are resolved for; empty when it is not known. */
    void setLanguage (const juce::String& language);
    /** The language of the look that draws component: the kit look's, else empty. */
    static juce::String languageOf (const juce::Component& component);

    /** The typeface of every font that names none: it becomes the framework's default
        sans-serif name, and a copy is kept for typeface resolution, which the framework's own
        is not available to. Resolving its faces for the language set by then starts at once. */
    void setTextTypefaceName (const juce::String& name);

    /** The name screen readers give the title-bar close button, in the texts' language. */
    void setCloseButtonTitle (const juce::String& title);

protected:
    /** The title bar for a window's title and activity: centred between equal margins, so the
        title never runs under the buttons on either side. */
    static void drawTitleBar (juce::Graphics&, const juce::String& title, bool isActive,
                              int width, int height, int titleSpaceX, int titleSpaceW);

private:
    void drawPopupMenuSeparator (juce::Graphics&, int width, int height);
    void drawPopupMenuTick (juce::Graphics&, int height, int leftBorder, float ascent);
    void drawPopupMenuSubMenuArrow (juce::Graphics&, int width, int height);
    static void drawProgressStripes (juce::Graphics&, int width, int height, juce::Colour foreground);
    static void drawProgressText (juce::Graphics&, juce::ProgressBar&, int width, int height,
                                  const juce::String& text, juce::Colour background, juce::Colour foreground);

    juce::OwnedArray<ControlColourSet> m_colourSets;
    juce::String m_language;
    juce::String m_textTypefaceName;
    juce::String m_closeButtonTitle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultLookAndFeel)
};

} // namespace Tarvel
