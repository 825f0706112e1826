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

const juce::Colour emptySlot (0xFF333333);
const juce::Colour buttonFace (0xFF1A1A1A);

/** A point inside the column slot (0 = top) that no button text covers. */
inline juce::Point<int> slotProbe (int slot) { return inPanel (slotArea (slot).getX() + 4, slotArea (slot).getY() + 4); }

/** A product's entry in the product list (0 = top) and, by slot, the buttons it shows. */
struct ProductColumn
{
    int entry;
    const char* product;
    bool shown[7];
};

/** Products whose columns differ: the blank slot 3 draws as panel under every product. */
const ProductColumn productColumns[] = {
    { 2, "Tessal-50", { true, false, true,  false, false, false, true } },
    { 0, "Vio I",     { true, true,  false, false, false, true,  true } },
    { 1, "Tessal-5R", { true, true,  false, false, true,  false, true } },
    { 5, "All",       { true, true,  true,  false, true,  true,  true } },
};

/** Whether a capture of the window shows the product's buttons and no others. */
inline bool showsColumn (const juce::Image& capture, const ProductColumn& column)
{
    for (int slot = 0; slot < 7; ++slot)
        if ((capture.getPixelAt (slotProbe (slot).x, slotProbe (slot).y) == buttonFace) != column.shown[slot])
            return false;

    return true;
}
} // namespace MainWindowGeometry
