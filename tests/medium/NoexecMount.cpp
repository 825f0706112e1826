#include "NoexecMount.h"

#include "Screen.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
std::string pathOf (const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

juce::File madeFolder (const juce::File& folder)
{
    folder.createDirectory();
    return folder;
}

constexpr int patienceMs = 10000;
} // namespace

NoexecMount::NoexecMount (const juce::File& image, const juce::File& folder)
    : m_folder (madeFolder (folder)),
      m_daemon (std::vector<std::string> { ORLO_FUSEISO, "-n", pathOf (image), pathOf (folder), "-f", "-o", "noexec" }, "/")
{
    EXPECT_TRUE (TestScreen::waitUntil ([this] { return isMounted() || ! m_daemon.isRunning(); }, patienceMs) && isMounted())
        << "fuseiso did not mount " << image.getFullPathName() << ": " << m_daemon.standardError();
}

NoexecMount::~NoexecMount()
{
    // A process that is leaving the mount keeps it busy for a moment, so unmounting is tried
    // again until the patience runs out; then the mount is detached lazily. The daemon ends
    // once the mount is gone.
    const auto unmounted = TestScreen::waitUntil ([this]
    {
        return ! isMounted() || runCommand ({ ORLO_FUSERMOUNT, "-u", m_folder.getFullPathName() }).exitCode == 0;
    }, patienceMs);

    if (! unmounted)
    {
        ADD_FAILURE() << m_folder.getFullPathName() << " stayed busy: something the test started still uses it";
        runCommand ({ ORLO_FUSERMOUNT, "-u", "-z", m_folder.getFullPathName() });
    }

    EXPECT_EQ (m_daemon.waitForExit (patienceMs), 0) << "fuseiso: " << m_daemon.standardError();
}

bool NoexecMount::isMounted() const
{
    // A mount point lies on another file system than its parent folder.
    struct stat folder {}, parent {};
    return ::stat (pathOf (m_folder).c_str(), &folder) == 0
        && ::stat (pathOf (m_folder.getParentDirectory()).c_str(), &parent) == 0
        && folder.st_dev != parent.st_dev;
}
