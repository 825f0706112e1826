/*
 * Works out an executable's application and resources folder from its path alone, without asking
 * the disk.
 */
#include "PackageLayout.h"

bool PackageLayout::isProgramsFolder (const juce::String& folderPath, const juce::String& separator)
{
    // The leading separator keeps "MyContents/MacOS" from matching.
    return folderPath.endsWithIgnoreCase (separator + "Contents" + separator + "MacOS");
}

juce::File PackageLayout::applicationFor (const juce::File& executable)
{
    const auto folder = executable.getParentDirectory();

    if (isProgramsFolder (folder.getFullPathName(), juce::File::getSeparatorString()))
        return folder.getParentDirectory().getParentDirectory();

    return executable;
}

juce::File PackageLayout::resourcesFolderFor (const juce::File& executable)
{
    const auto folder = executable.getParentDirectory();
    // Getting the executable itself back means it stands alone; otherwise /A/Contents/MacOS/x
    // leads to /A/Contents/Resources.
    const auto contents = applicationFor (executable) == executable ? folder : folder.getParentDirectory();
    return contents.getChildFile ("Resources");
}
