#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the launcher's window puts things, in window coordinates: a 1-pixel frame around an
    18-pixel title bar and the 506-pixel-wide content, which holds the panel at (5, 1). */
namespace MainWindowGeometry
{
constexpr int frame = 1;
constexpr int titleBarHeight = 18;
constexpr int contentWidth = 506;
constexpr int contentHeight = 348;
const juce::Rectangle<int> window (0, 0, contentWidth + 2 * frame, contentHeight + titleBarHeight + 2 * frame);
const juce::Point<int> contentOrigin (frame, frame + titleBarHeight);
const juce::Point<int> panelOrigin = contentOrigin + juce::Point<int> (5, 1);

/** Title-bar buttons, 16 pixels wide, right-aligned with a 4-pixel gap: close, then minimise. */
const juce::Point<int> closeButtonCentre (frame + contentWidth - 20 + 8, frame + titleBarHeight / 2);
const juce::Point<int> minimiseButtonCentre = closeButtonCentre - juce::Point<int> (20, 0);

inline juce::Point<int> inPanel (int x, int y) { return panelOrigin + juce::Point<int> (x, y); }

/** The column's slots in panel coordinates, 0 at the top: Tonmere, recording studio, Tessal
    driver, blank, Tessal-5R tool, Vio I driver, quit. */
inline juce::Rectangle<int> slotArea (int slot) { return { 180, 33 + 40 * slot, 300, 32 }; }
} // namespace MainWindowGeometry
