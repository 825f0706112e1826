#pragma once

#include "LauncherProcess.h"

#include <string>

/** An image mounted through FUSE as hardened desktops mount media: no program may run from it.
    The FUSE daemon is the test's own child; when this is destroyed the mount is gone and so is
    the daemon, and a mount that stayed busy (something the test started still uses it) fails
    the test. */
class NoexecMount
{
public:
    NoexecMount (const juce::File& image, const juce::File& folder);
    ~NoexecMount();

    const juce::File& folder() const noexcept { return m_folder; }
    std::string root() const { return m_folder.getFullPathName().toStdString(); }

private:
    bool isMounted() const;

    const juce::File m_folder;
    LauncherProcess m_daemon;

    JUCE_DECLARE_NON_COPYABLE (NoexecMount)
};
