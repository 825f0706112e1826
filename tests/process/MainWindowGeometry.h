#pragma once

#include "MainWindowSize.h"

#include <juce_graphics/juce_graphics.h>

/** Where the launcher's window puts things, in window coordinates: the content below the
    title bar holds the panel at (5, 1). */
namespace MainWindowGeometry
{
using MainWindowSize::frame;
using MainWindowSize::titleBarHeight;
const juce::Rectangle<int> window (0, 0, MainWindowSize::width, MainWindowSize::height);
const juce::Point<int> contentOrigin (frame, frame + titleBarHeight);
const juce::Point<int> panelOrigin = contentOrigin + juce::Point<int> (5, 1);

/** Title-bar buttons, 16 pixels wide, right-aligned with a 4-pixel gap: close, then minimise. */
const juce::Point<int> closeButtonCentre (frame + MainWindowSize::contentWidth - 20 + 8, frame + titleBarHeight / 2);
const juce::Point<int> minimiseButtonCentre = closeButtonCentre - juce::Point<int> (20, 0);

inline juce::Point<int> inPanel (int x, int y) { return panelOrigin + juce::Point<int> (x, y); }

/** The column's slots in panel coordinates, 0 at the top: Tonmere, recording studio, Tessal
    driver, blank, Tessal-5R tool, Vio I driver, quit. */
inline juce::Rectangle<int> slotArea (int slot) { return { 180, 33 + 40 * slot, 300, 32 }; }
} // namespace MainWindowGeometry
