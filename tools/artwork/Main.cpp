// Draws the launcher's icon and title-bar masks into PNG files at build time.
// Usage: artwork <output folder>

#include "Artwork.h"
#include "WindowsIcon.h"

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
// truncated file that looks up to date.
bool writeFile (const juce::File& target, const std::function<bool (juce::OutputStream&)>& write)
{
    juce::TemporaryFile temporary (target);

    {
        juce::FileOutputStream stream (temporary.getFile());

        if (! stream.openedOk() || ! write (stream))
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

bool writePng (const juce::Image& image, const juce::File& target)
{
    return writeFile (target, [&image] (juce::OutputStream& stream) { return juce::PNGImageFormat().writeImageToStream (image, stream); });
}

/** The icon for the Windows program's resources, from the same picture. */
bool writeWindowsIcon (const juce::File& target)
{
    const auto icon = WindowsIcon::from (Artwork::drawIcon());
    return writeFile (target, [&icon] (juce::OutputStream& stream) { return stream.write (icon.getData(), icon.getSize()); });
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

    if (const auto target = folder.getChildFile ("icon.ico"); ! writeWindowsIcon (target))
    {
        std::cerr << "artwork: cannot write " << target.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
