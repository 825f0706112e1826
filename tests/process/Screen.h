#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** What the virtual display shows: top-level windows by title, their pixels, and the mouse
    and keyboard through xdotool. */
namespace TestScreen
{
using WindowId = unsigned long;

/** Visible windows whose title is exactly title. */
juce::Array<WindowId> findWindows (const juce::String& title);
/** The first visible window with that title, waiting up to timeoutMs; 0 when none came. */
WindowId waitForWindow (const juce::String& title, int timeoutMs = 10000);
/** Polls until condition holds or timeoutMs passes; the condition's last answer. */
bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 5000);

/** The window's bounds on the screen, frame included. */
juce::Rectangle<int> bounds (WindowId window);
/** The window's current pixels (opaque RGB). */
juce::Image capture (WindowId window);
/** Saves a capture where a failing test's output can be inspected. */
juce::File saveCapture (const juce::Image& image, const juce::String& name);

/** Moves the pointer to a point given in window coordinates. */
void pointAt (WindowId window, int x, int y);
/** Clicks at a point given in window coordinates. */
void click (WindowId window, int x, int y);
/** Sends key names (xdotool's spelling) to the window that has the keyboard focus. */
void pressKeys (const juce::StringArray& keys);

juce::String titleOf (WindowId window);

/** Minimises the window the way a window manager does: unmapped, its WM_STATE iconic. */
void iconify (WindowId window);
} // namespace TestScreen
