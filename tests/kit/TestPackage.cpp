/*
 * Writes small PNG files to a temporary folder and points the shared image catalogue at it, so
 * tests decide which pictures exist. Constructing a package replaces the catalogue's image source
 * for the whole process.
 */
#include "TestPackage.h"

TestPackage::TestPackage()
{
    m_folder.getFile().createDirectory();
    Tarvel::ImageResource::getInstance()->setImageSource (imageSource());
}

TestPackage::~TestPackage() = default;

void TestPackage::writeImage (const juce::String& name, const juce::Image& image)
{
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (image, png);
    // A picture already written under this name is replaced.
    m_folder.getFile().getChildFile (name + ".png").replaceWithData (png.getData(), png.getDataSize());
}

void TestPackage::removeImage (const juce::String& name)
{
    m_folder.getFile().getChildFile (name + ".png").deleteFile();
}

Tarvel::ImageResource::ImageSource TestPackage::imageSource() const
{
    // Once the folder is gone, every picture is missing.
    return [folder = m_folder.getFile()] (const juce::String& name, const juce::String& type)
    {
        // Only .png files are written here, so a request for another type finds no file and gives
        // a null image.
        return juce::ImageFileFormat::loadFrom (folder.getChildFile (name + "." + type));
    };
}

juce::Image TestPackage::picture (int width, int height, std::initializer_list<juce::Point<int>> holes)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), juce::Colours::red);

    // Setting a pixel replaces it instead of blending, so transparent black really makes a hole in
    // the red.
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
