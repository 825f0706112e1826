#pragma once

#include <juce_core/juce_core.h>

/** The scale the desktop asks windows to be drawn at. The framework reads only the settings
    daemon's window scaling factor, and only under a window manager that publishes its work
    area; KDE, Xfce and many window managers state the scale as a dots-per-inch value instead. */
class DesktopScale
{
public:
    /** Scales the framework's windows as the desktop asks: by the settings daemon's scaling
        factor or dots per inch where it gives them, else by Xft.dpi of the X resources. Call it
        before the first window is made. */
    static void apply();

    /** The scale for a dots-per-inch value, 96 being 1: the nearest whole or half step, never
        below 1, so that a picture's pixel edges still fall on or halfway between device pixels. */
    static double forDotsPerInch (double dotsPerInch);

private:
    DesktopScale() = delete;
};
