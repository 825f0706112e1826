/*
 * Writes a small property list in the form of the macOS system version file, with the given
 * version under ProductVersion.
 */
#include "VersionListFixture.h"

void writeVersionList (const juce::File& file, const juce::String& productVersion)
{
    juce::String text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n<dict>\n"
            "\t<key>ProductBuildVersion</key>\n\t<string>15G31</string>\n"
            "\t<key>ProductName</key>\n\t<string>Mac OS X</string>\n";

    // An empty version drops the key together with its string, so the list stays well formed but
    // names no version.
    if (productVersion.isNotEmpty())
        text << "\t<key>ProductVersion</key>\n\t<string>" << productVersion << "</string>\n";

    text << "</dict>\n</plist>\n";
    file.replaceWithText (text, false, false, "\n");
}
