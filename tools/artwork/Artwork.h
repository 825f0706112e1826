#pragma once

#include "Resources/ImageId.h"

#include <juce_graphics/juce_graphics.h>

/** The launcher's pictures, drawn by code so that no binary artwork lives in the tree. */
namespace Artwork
{

/** The launcher's 256 x 256 icon, with transparent corners. */
juce::Image drawIcon();

/** A title-bar picture's mask: white on transparent, since the button only uses its alpha. */
juce::Image drawTitleBarMask (ImageId);

} // namespace Artwork
