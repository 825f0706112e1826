#include "PackageLayout.h"

juce::File PackageLayout::applicationFor (const juce::File& executable)
{
    const auto folder = executable.getParentDirectory();

    if (folder.getFullPathName().endsWithIgnoreCase ("Contents/MacOS"))
        return folder.getParentDirectory().getParentDirectory();

    return executable;
}

juce::File PackageLayout::resourcesFolderFor (const juce::File& executable)
{
    const auto folder = executable.getParentDirectory();
    const auto contents = applicationFor (executable) == executable ? folder : folder.getParentDirectory();
    return contents.getChildFile ("Resources");
}
