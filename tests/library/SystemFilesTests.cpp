/*
 * Checks what SystemFiles says of real entries, made by system calls in a temporary folder: their
 * kind, why one cannot be reached, and the names a folder holds. Paths stay plain bytes in
 * std::string until SystemPath::toFile turns them into a juce::File, which lets names that are not
 * UTF-8 take part. Scratch owns the folder, so it has to live until the last look at its entries.
 */
#include "SystemFiles.h"
#include "SystemPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
/** A fresh folder, as the system's bytes, deleted with what it holds at the end. */
class Scratch
{
public:
    Scratch()  { m_root.createDirectory(); }
    // The framework cannot name what is not text in it.
    ~Scratch()
    {
        juce::ChildProcess remover;
        if (remover.start ({ "rm", "-rf", m_root.getFullPathName() }))
            remover.waitForProcessToFinish (10000);
    }

    // Joins bytes without checking them; name may hold slashes to reach further down, as in
    // "f/a.pkg".
    std::string at (const std::string& name) const { return m_root.getFullPathName().toStdString() + "/" + name; }

private:
    // createTempFile only picks an unused name; the constructor makes the folder.
    juce::File m_root { juce::File::createTempFile ("orlo-system-files") };
};

void touch (const std::string& path)
{
    ::close (::creat (path.c_str(), 0644));
}

// Binding creates the entry, and it stays after the socket is closed, until it is unlinked. A
// failed assertion returns from this helper only, so the calling case goes on with the entry
// absent.
void makeSocket (const std::string& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Strictly less, so that a zero from the cleared structure still ends the path.
    ASSERT_LT (path.size(), sizeof (address.sun_path));
    std::memcpy (address.sun_path, path.c_str(), path.size());
    const auto listening = ::socket (AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ (::bind (listening, reinterpret_cast<const sockaddr*> (&address), sizeof (address)), 0);
    ::close (listening);
}
} // namespace

TEST (SystemFiles, TellsWhatAPathNamesWithLinksFollowed)
{
    using Kind = SystemFiles::Kind;
    // make creates the entry in the folder it is given and returns the path to ask about, which
    // need not be the entry itself.
    struct Case { const char* what; std::function<std::string (const Scratch&)> make; Kind kind; const char* whyUnreachable; };

    // The link targets "d", "a" and "b" are relative, so they resolve in the link's own folder. A
    // dangling link is told from a missing entry because the link itself exists.
    const Case cases[] = {
        { "file",          [] (const Scratch& s) { touch (s.at ("a.pkg")); return s.at ("a.pkg"); }, Kind::file, "" },
        { "folder",        [] (const Scratch& s) { ::mkdir (s.at ("d").c_str(), 0755); return s.at ("d"); }, Kind::folder, "" },
        { "link to a folder", [] (const Scratch& s) { ::mkdir (s.at ("d").c_str(), 0755); ::symlink ("d", s.at ("l").c_str()); return s.at ("l"); }, Kind::folder, "" },
        { "missing",       [] (const Scratch& s) { return s.at ("absent"); }, Kind::missing, "" },
        { "below a missing folder", [] (const Scratch& s) { return s.at ("absent/a.pkg"); }, Kind::missing, "" },
        { "dangling link", [] (const Scratch& s) { ::symlink ("/nonexistent/a.pkg", s.at ("l").c_str()); return s.at ("l"); }, Kind::danglingLink, "" },
        { "fifo",          [] (const Scratch& s) { ::mkfifo (s.at ("p").c_str(), 0644); return s.at ("p"); }, Kind::pipe, "" },
        { "socket",        [] (const Scratch& s) { makeSocket (s.at ("s")); return s.at ("s"); }, Kind::socket, "" },
        { "device",        [] (const Scratch&) { return std::string ("/dev/null"); }, Kind::device, "" },
        // A folder whose name is not text, reached through the handle SystemPath keeps for it.
        { "non-UTF-8 name", [] (const Scratch& s)
          {
              ::mkdir (s.at ("m\xe9\xff").c_str(), 0755);
              touch (s.at ("m\xe9\xff") + "/a.pkg");
              // The slash is no hexadecimal digit, so it ends the escape before it; the byte ff
              // cannot occur in UTF-8.
              return s.at ("m\xe9\xff/a.pkg");
          }, Kind::file, "" },
        { "below a file",  [] (const Scratch& s) { touch (s.at ("f")); return s.at ("f/a.pkg"); },
          Kind::unreachable, "a name on its path is a file, not a folder" },
        { "link loop",     [] (const Scratch& s) { ::symlink ("b", s.at ("a").c_str()); ::symlink ("a", s.at ("b").c_str()); return s.at ("a"); },
          Kind::unreachable, "its symbolic links go round in a loop" },
    };

    for (const auto& c : cases)
    {
        const Scratch scratch;
        // make has to run first: for a name that is not text, toFile gives an empty File when the
        // folder is not there yet.
        const auto entry = SystemFiles::entry (SystemPath::toFile (c.make (scratch)));
        // Compared as numbers so that a failure prints them readably.
        EXPECT_EQ ((int) entry.kind, (int) c.kind) << c.what;
        EXPECT_EQ (entry.whyUnreachable, c.whyUnreachable) << c.what;
    }
}

TEST (SystemFiles, ListsAFolderByTheSystemsNamesAndLooksInOnlyAFolder)
{
    const Scratch scratch;
    ::mkdir (scratch.at ("m").c_str(), 0755);
    for (const auto* name : { "Tonmere_4_1_2", "bad\xff", "a.pkg" })
        touch (scratch.at ("m/") + name);
    const auto folder = SystemPath::toFile (scratch.at ("m"));

    auto names = SystemFiles::namesIn (folder);
    ASSERT_TRUE (names.has_value());
    // A folder is listed in no fixed order. Sorting by bytes puts the capital T (0x54) before a
    // (0x61) and b (0x62).
    std::sort (names->begin(), names->end());
    EXPECT_EQ (*names, (std::vector<std::string> { "Tonmere_4_1_2", "a.pkg", "bad\xff" }));

    // A file and an absent name give no list at all, which is different from the empty list of an
    // empty folder.
    EXPECT_FALSE (SystemFiles::namesIn (folder.getChildFile ("a.pkg")).has_value());
    EXPECT_FALSE (SystemFiles::namesIn (folder.getChildFile ("absent")).has_value());

    EXPECT_TRUE (SystemFiles::mayLookIn (folder));
    EXPECT_FALSE (SystemFiles::mayLookIn (folder.getChildFile ("absent")));
}
