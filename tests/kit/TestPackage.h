#pragma once

#include "Resources/ImageResource.h"

#include <memory>

/** Pictures in a temporary folder, which the shared image catalogue reads from while it exists. */
class TestPackage
{
public:
    TestPackage();
    ~TestPackage();

    void writeImage (const juce::String& name, const juce::Image&);
    void removeImage (const juce::String& name);

    /** Reads the pictures written here, as the launcher's package gives them to the kit. */
    Tarvel::ImageResource::ImageSource imageSource() const;

    /** An opaque red picture with the given pixels left transparent. */
    static juce::Image picture (int width, int height, std::initializer_list<juce::Point<int>> holes = {});

    /** The pictures the window's title-bar buttons use, each of its own size, so a drawing
        shows which one it is. Every test that fills the shared catalogue uses these. */
    void writeTitleBarPictures();

private:
    juce::TemporaryFile m_folder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TestPackage)
};
