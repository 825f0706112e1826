#pragma once

#include <juce_graphics/juce_graphics.h>

/** The panel's icon, kept at the size the panel shows it rather than as decoded: the 256 x 256
    icon shown as 140 x 140 holds 78 KB instead of 262 KB for as long as the window is open.

    The decoded icon is drawn into the kept picture just as the panel would draw it, so the
    screen gets the same pixels but for a step of rounding here and there. At a pixel scale that
    is no whole number, or where the shown size is no smaller than the decoded icon, the decoded
    icon itself is kept and drawn. */
class PanelIcon
{
public:
    /** PNG data that stays valid as long as this object: the icon is decoded again when the
        pixel scale of the screen it is drawn on changes. */
    PanelIcon (const void* pngData, size_t pngSize);

    /** Draws the icon fitted into area, centred, keeping its proportions. */
    void draw (juce::Graphics&, juce::Rectangle<int> area);

private:
    juce::Image pictureFor (juce::Rectangle<int> area, float pixelScale) const;

    const void* m_pngData;
    size_t m_pngSize;
    juce::Image m_picture;
    juce::Rectangle<int> m_pictureArea;
    float m_pictureScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelIcon)
};
