#include "RunningExecutable.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

namespace
{
/** The program file's path in full, however long. */
juce::String modulePath()
{
    // Windows takes paths of up to 32,767 characters.
    for (std::vector<wchar_t> buffer (MAX_PATH); buffer.size() <= 65536; buffer.resize (buffer.size() * 2))
    {
        const auto length = ::GetModuleFileNameW (nullptr, buffer.data(), (DWORD) buffer.size());

        if (length == 0)
            return {};

        // A path cut short fills the whole buffer.
        if (length < buffer.size())
            return juce::String (buffer.data(), (size_t) length);
    }

    return {};
}
} // namespace

std::string RunningExecutable::systemPath()
{
    return modulePath().toStdString();
}

juce::File RunningExecutable::file()
{
    static const juce::File executable = []
    {
        // autorun.inf starts the program where it lies on the medium: no copy stands for another
        // here. The variable is only taken away, so that nothing the program starts inherits it;
        // an empty value takes it out of the C runtime's copy and of the system's alike.
        ::_wputenv ((juce::String (copiedFromVariable) + "=").toWideCharPointer());

        const auto path = modulePath();
        return path.isEmpty() ? juce::File::getSpecialLocation (juce::File::currentExecutableFile) : juce::File (path);
    }();

    return executable;
}
