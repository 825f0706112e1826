#include "LaunchEnvironment.h"

namespace TonmereSetup
{

juce::File LaunchEnvironment::baseDirectoryFor (const juce::File& executable)
{
    // Inside an application package the executable lies in X.app/Contents/MacOS; the
    // package then stands for the application, and the installers lie beside it.
    const auto folder = executable.getParentDirectory();
    const auto application = folder.getFullPathName().endsWithIgnoreCase ("Contents/MacOS")
                                 ? folder.getParentDirectory().getParentDirectory()
                                 : executable;

    return application.getParentDirectory();
}

} // namespace TonmereSetup
