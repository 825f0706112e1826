#pragma once

#include <juce_graphics/juce_graphics.h>

/** The launcher's pictures, drawn by code so that no binary artwork lives in the tree. */
namespace Artwork
{

/** The launcher's 256 x 256 icon, with transparent corners. */
juce::Image drawIcon();

/** Title-bar masks: white on transparent, since the button only uses their alpha channel. */
juce::Image drawMinimiseMask();
juce::Image drawMaximiseMask();
juce::Image drawCloseMask();
juce::Image drawArrowMask();

} // namespace Artwork
