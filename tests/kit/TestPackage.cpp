#include "TestPackage.h"

TestPackage::TestPackage()
{
    m_package.share();
}

TestPackage::~TestPackage() = default;

void TestPackage::writeImage (const juce::String& name, const juce::Image& image)
{
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (image, png);
    m_package.write (name + ".png", png.getMemoryBlock());
}

void TestPackage::removeImage (const juce::String& name)
{
    m_package.resources().getChildFile (name + ".png").deleteFile();
}

juce::Image TestPackage::picture (int width, int height, std::initializer_list<juce::Point<int>> holes)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), juce::Colours::red);

    for (const auto& hole : holes)
        image.setPixelAt (hole.x, hole.y, juce::Colours::transparentBlack);

    return image;
}

void TestPackage::writeTitleBarPictures()
{
    writeImage ("arrow", picture (8, 8));
    writeImage ("minimizeWindow", picture (10, 4));
    writeImage ("maximizeWindow", picture (15, 15, { { 2, 2 } }));
    writeImage ("closeWindow", picture (16, 16));
}
