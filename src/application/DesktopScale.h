#pragma once

#include <juce_core/juce_core.h>

/** The scale the desktop asks windows to be drawn at. The framework reads only the settings
    daemon's window scaling factor, and only under a window manager that publishes its work
    area; KDE, Xfce and many window managers state the scale as a dots-per-inch value instead. */
class DesktopScale
{
public:
    /** Scales the framework's windows as the desktop asks: by the settings daemon's scaling
        factor or dots per inch where it gives them, else by Xft.dpi of the X resources, else by
        the framework's own finding. A value that is not finite or not positive counts as not
        given. The scale is never below 1, nor above the largest whole or half step at which a
        window of windowWidth x windowHeight logical pixels fits the primary screen: a mistyped
        setting leaves the window usable. Call it before the first window is made. */
    static void apply (int windowWidth, int windowHeight);

    /** The scale for a dots-per-inch value, 96 being 1: the nearest whole or half step (the
        larger one halfway), so that a picture's pixel edges still fall on or halfway between
        device pixels. */
    static double forDotsPerInch (double dotsPerInch);

private:
    DesktopScale() = delete;
};
