#include "TestPackage.h"

TestPackage::TestPackage()
    : m_folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("kit-test-package", ""))
{
    m_folder.createDirectory();
    m_bundle = std::make_unique<PackageBundle> (m_folder, juce::StringArray());
    m_resources = std::make_unique<CPLWResource> (m_bundle.get());

    m_previousInstance = CPLWSingleton<CPLWResource>::sm_pInstance;
    CPLWSingleton<CPLWResource>::sm_pInstance = m_resources.get();
}

TestPackage::~TestPackage()
{
    CPLWSingleton<CPLWResource>::sm_pInstance = m_previousInstance;
    m_resources.reset();
    m_folder.deleteRecursively();
}

void TestPackage::writeImage (const juce::String& name, const juce::Image& image)
{
    const auto file = m_folder.getChildFile (name + ".png");
    file.deleteFile();

    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

void TestPackage::removeImage (const juce::String& name)
{
    m_folder.getChildFile (name + ".png").deleteFile();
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
