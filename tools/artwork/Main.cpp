// Draws the launcher's icon and title-bar masks into PNG files at build time.
// Usage: artwork <output folder>

#include "Artwork.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <iostream>

namespace
{
struct Picture
{
    const char* fileName;
    std::function<juce::Image()> draw;
};

Picture mask (const char* fileName, ImageId picture)
{
    return { fileName, [picture] { return Artwork::drawTitleBarMask (picture); } };
}

const Picture pictures[] = {
    { "icon_256x256.png", Artwork::drawIcon },
    mask ("minimizeWindow.png", imageMinimizeWindow),
    mask ("maximizeWindow.png", imageMaximizeWindow),
    mask ("closeWindow.png",    imageCloseWindow),
    mask ("arrow.png",          imageArrow),
};

// Written through a temporary file so that an interrupted build never leaves a
// truncated PNG that looks up to date.
bool writePng (const juce::Image& image, const juce::File& target)
{
    juce::TemporaryFile temporary (target);

    {
        juce::FileOutputStream stream (temporary.getFile());

        if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}
}

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: artwork <output folder>\n";
        return 2;
    }

    // JUCE's graphics classes expect an initialised GUI layer; no display is needed.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (! folder.createDirectory())
    {
        std::cerr << "artwork: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    for (const auto& picture : pictures)
    {
        const auto target = folder.getChildFile (picture.fileName);

        if (! writePng (picture.draw(), target))
        {
            std::cerr << "artwork: cannot write " << target.getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}
