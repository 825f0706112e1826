#include "SystemPath.h"

// Windows names files in UTF-16, which the framework holds as it is: every path is text, and
// its bytes are the UTF-8 form, as the command line and the reports carry it.
namespace
{
juce::String text (const std::string& bytes)
{
    return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
}
} // namespace

juce::File SystemPath::toFile (const std::string& bytes)
{
    const auto path = text (bytes);
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

juce::File SystemPath::resolve (const std::string& bytes)
{
    // The framework takes an absolute path as it is, and either separator.
    return juce::File::getCurrentWorkingDirectory().getChildFile (text (bytes));
}

std::string SystemPath::toBytes (const juce::File& file)
{
    return file.getFullPathName().toStdString();
}
