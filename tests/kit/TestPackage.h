#pragma once

#include "FixturePackage.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

/** A package in a temporary folder whose resource manager is the shared instance while the
    package exists. */
class TestPackage
{
public:
    TestPackage();
    ~TestPackage();

    void writeImage (const juce::String& name, const juce::Image&);
    void removeImage (const juce::String& name);

    /** An opaque red picture with the given pixels left transparent. */
    static juce::Image picture (int width, int height, std::initializer_list<juce::Point<int>> holes = {});

    /** The pictures the window's title-bar buttons use, each of its own size, so a drawing
        shows which one it is. Every test that fills the shared catalogue uses these. */
    void writeTitleBarPictures();

private:
    FixturePackage m_package { juce::StringArray() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TestPackage)
};
