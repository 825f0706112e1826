// What Debian 12's desktops do with the demo medium's Linux packages, with their own desktop
// files, MIME tables and package tools: the systems come from scripts/bullseye-root.sh, and the
// launcher and the probe built here run in them as they are (the same C library).
#include "LauncherProcess.h"
#include "RecordedArguments.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace
{
const juce::String medium ("/media");
const juce::String launcher = medium + "/ORLO Setup.app/Contents/MacOS/orlo-setup";
const juce::String probe = "/opt/" + juce::File (DEFAULT_HANDLER_PROBE).getFileName();
const juce::String tonmereDeb ("Tonmere_4_1_2/tonmere_4.1.2_amd64.deb");
const juce::String tonmereRpm ("Tonmere_4_1_2/tonmere-4.1.2-1.x86_64.rpm");
const juce::String gnomeSoftware ("gnome-software-local-file-packagekit.desktop");

/** The os-release of a system that installs .rpm packages. */
const char* const fedoraRelease = "NAME=\"Fedora Linux\"\nVERSION_ID=39\nID=fedora\nPRETTY_NAME=\"Fedora Linux 39\"\n";

/** A Debian 12 desktop system, read-only, with the demo medium read-only at /media, the probe's
    folder at /opt and a folder of the test's own at /tmp. The desktop's programs are replaced by
    recorders that write down their arguments, so that nothing a desktop would start runs. */
class DesktopSystem
{
public:
    DesktopSystem (const char* kind, const char* desktop, std::vector<std::string> programs)
        : m_kind (kind), m_desktop (desktop)
    {
        m_folder.makeFolder ("started");
        m_binds.addArray ({ ORLO_DEMO_MEDIUM + juce::String (":") + medium + ":ro",
                            juce::File (DEFAULT_HANDLER_PROBE).getParentDirectory().getFullPathName() + ":/opt:ro",
                            m_folder.getRoot().getFullPathName() + ":/tmp" });

        for (const auto& program : programs)
        {
            const auto recorder = m_folder.makeFile ("recorders/" + program,
                "#!/bin/sh\n"
                "for argument in \"$@\"; do printf '%s\\0' \"$argument\"; done > /tmp/started/" + program + ".partial\n"
                "mv /tmp/started/" + program + ".partial /tmp/started/" + program + "\n");
            recorder.setExecutePermission (true);
            m_binds.add (recorder.getFullPathName() + ":/usr/bin/" + program + ":ro");
        }
    }

    /** Makes the system say it is another one, in both places os-release may lie. */
    void pretendToBe (const char* osRelease)
    {
        const auto file = m_folder.makeFile ("os-release", osRelease);

        for (const auto* place : { "/etc/os-release", "/usr/lib/os-release" })
            m_binds.add (file.getFullPathName() + ":" + place + ":ro");
    }

    /** Lets commands change the system, in a layer that vanishes with each, and ends whatever
        they started (daemons too) when they end. */
    void allowChanges() { m_changes = true; }

    /** Runs command in the system on its desktop, with no session bus to start anything through. */
    CommandRun run (const juce::StringArray& command) const
    {
        juce::StringArray line;

        if (m_changes)
            line.addArray ({ "unshare", "--pid", "--fork", "--kill-child" });

        line.addArray ({ ORLO_BULLSEYE_ROOT, "run", m_kind });

        if (m_changes)
            line.add ("--scratch");

        for (const auto& bind : m_binds)
            line.addArray ({ "--bind", bind });

        line.addArray ({ "env", "XDG_CURRENT_DESKTOP=" + m_desktop, "DBUS_SESSION_BUS_ADDRESS=disabled:" });
        line.addArray (command);
        return runCommand (line, 60000);
    }

    /** The launcher's report on the install button for Tonmere on this system. */
    juce::var checkTonmere() const
    {
        const auto check = run ({ launcher, "--check", "--json", medium });
        const auto report = juce::JSON::parse (check.output);

        if (const auto* buttons = report["buttons"].getArray())
            for (const auto& button : *buttons)
                if (button["button"] == "Install Tonmere" && (bool) button["thisSystem"])
                    return button;

        ADD_FAILURE() << m_kind << ": no Install Tonmere in " << check.output;
        return {};
    }

    /** The arguments program was started with, waiting a while for it, or nothing. */
    std::optional<std::vector<std::string>> waitForStart (const juce::String& program) const
    {
        const auto record = m_folder.getRoot().getChildFile ("started/" + program);
        return waitForRecordedArguments (record, std::chrono::seconds (10));
    }

    /** The programs started so far. */
    juce::StringArray started() const
    {
        juce::StringArray names;

        for (const auto& file : m_folder.getRoot().getChildFile ("started").findChildFiles (juce::File::findFiles, false))
            names.add (file.getFileName());

        return names;
    }

private:
    const juce::String m_kind, m_desktop;
    TemporaryFolder m_folder;
    juce::StringArray m_binds;
    bool m_changes = false;
};
} // namespace

// Every stock desktop's default for packages is its archive manager, which only shows what is
// inside: the package goes to the desktop's installer, or to none.
TEST (DesktopInstallerTest, InstallHandsTheSystemsPackageToTheDesktopsInstallerNeverToAnArchiveManager)
{
    // The programs each system could start for a package: its installer and its archive manager.
    const std::vector<std::string> gnome { "gnome-software", "file-roller" }, kde { "plasma-discover", "ark" }, xfce { "xarchiver" };

    struct Case
    {
        const char* what;
        const char* kind;
        const char* desktop;
        std::vector<std::string> programs;
        const char* osRelease;
        juce::String package;
        juce::var application;
        const char* outcome;
        const char* installer;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        { "GNOME", "bookworm-gnome", "GNOME", gnome, nullptr, tonmereDeb, gnomeSoftware, "opens", "gnome-software", { "--local-filename" } },
        { "KDE", "bookworm-kde", "KDE", kde, nullptr, tonmereDeb, "org.kde.discover.desktop", "opens", "plasma-discover", {} },
        { "Xfce with Xarchiver alone", "bookworm-xfce", "XFCE", xfce, nullptr, tonmereDeb, {}, "noInstaller", nullptr, {} },
        { "GNOME on a system of .rpm packages", "bookworm-gnome", "GNOME", gnome, fedoraRelease, tonmereRpm, gnomeSoftware, "opens",
          "gnome-software", { "--local-filename" } },
    };

    for (const auto& c : cases)
    {
        DesktopSystem system (c.kind, c.desktop, c.programs);

        if (c.osRelease != nullptr)
            system.pretendToBe (c.osRelease);

        const auto button = system.checkTonmere();
        EXPECT_EQ (button["package"].toString(), c.package) << c.what;
        EXPECT_EQ (button["application"], c.application) << c.what << ": " << juce::JSON::toString (button);
        EXPECT_EQ (button["outcome"].toString(), c.outcome) << c.what;

        const auto path = medium + "/" + c.package;
        const auto opened = system.run ({ probe, path });

        if (c.installer == nullptr)
        {
            EXPECT_EQ (opened.exitCode, 1) << c.what << ": " << opened.output;
            EXPECT_TRUE (system.started().isEmpty()) << c.what << ": " << system.started().joinIntoString (" ");
            continue;
        }

        EXPECT_EQ (opened.exitCode, 0) << c.what << ": " << opened.output;
        auto expected = c.options;
        expected.push_back (path.toStdString());
        EXPECT_EQ (system.waitForStart (c.installer), expected) << c.what;
        EXPECT_EQ (system.started(), juce::StringArray (c.installer)) << c.what;
    }
}

// What GNOME Software does with the package: PackageKit installs it from the read-only medium, and
// removes it without a trace.
TEST (DesktopInstallerTest, PackageKitInstallsTheDebFromTheMediumAndRemovesIt)
{
    DesktopSystem system ("bookworm-gnome", "GNOME", {});
    system.allowChanges();

    // PackageKit answers on the system bus, which starts it (and polkit) when asked. It says
    // Finished and exits 0 also when it installed nothing: the file tells.
    const auto script = "mkdir -p /run/dbus && dbus-daemon --system || exit\n"
                        "pkcon -y --allow-untrusted install-local \"$1\"\n"
                        "echo \"installed: $(cat /usr/share/doc/tonmere/README.demo)\"\n"
                        "pkcon -y remove tonmere\n"
                        "if [ -e /usr/share/doc/tonmere ]; then echo 'after removal: still there'; else echo 'after removal: gone'; fi\n";
    const auto run = system.run ({ "sh", "-c", script, "sh", medium + "/" + tonmereDeb });

    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("installed: Tonmere 4.1.2: a demo package")) << run.output;
    EXPECT_TRUE (run.output.contains ("after removal: gone")) << run.output;
}

// The .rpm packages have no system here to go into: rpm installs them into a folder of the test's
// own, where they may leave nothing but the one text file, and nothing at all once removed.
TEST (DesktopInstallerTest, TheDemoRpmPackagesInstallOneTextFileAndRemoveWhole)
{
    struct Case { const char* package; const char* name; const char* file; };
    const Case cases[] = {
        { tonmereRpm.toRawUTF8(), "tonmere", "/usr/share/doc/tonmere/README.demo" },
        { "TonmereRecordingStudio_1_2_0/tonmere-recording-studio-1.2.0-1.noarch.rpm", "tonmere-recording-studio",
          "/usr/share/doc/tonmere-recording-studio/README.demo" },
    };

    for (const auto& c : cases)
    {
        TemporaryFolder root;
        const auto rpm = [&root] (const juce::StringArray& arguments)
        {
            juce::StringArray command { "rpm", "--root", root.getRoot().getFullPathName() };
            command.addArray (arguments);
            return runCommand (command, 60000);
        };
        const auto installed = [&root]
        {
            juce::StringArray files;
            for (const auto& file : root.getRoot().getChildFile ("usr").findChildFiles (juce::File::findFiles, true))
                files.add ("/" + file.getRelativePathFrom (root.getRoot()));
            return files;
        };

        ASSERT_EQ (rpm ({ "--initdb" }).exitCode, 0) << c.package;
        const auto install = rpm ({ "--install", "--nodeps", juce::String (ORLO_DEMO_MEDIUM) + "/" + c.package });
        ASSERT_EQ (install.exitCode, 0) << c.package << ": " << install.output;
        EXPECT_EQ (installed(), juce::StringArray (c.file)) << c.package;
        EXPECT_EQ (rpm ({ "--query", "--scripts", c.name }).output, "") << c.package << ": it runs something";

        EXPECT_EQ (rpm ({ "--erase", c.name }).exitCode, 0) << c.package;
        EXPECT_TRUE (installed().isEmpty()) << c.package;
        EXPECT_FALSE (root.getRoot().getChildFile (juce::String (c.file).upToLastOccurrenceOf ("/", false, false)).exists())
            << c.package << ": its folder stayed";
    }
}
