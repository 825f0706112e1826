#include "AccessibilityBus.h"

#include "ArgumentPointers.h"
#include "LauncherProcess.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace
{
bool sessionBusHasOwnerFor (const char* name)
{
    const auto query = runCommand ({ "dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                     "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                     juce::String ("string:") + name });
    return query.output.contains ("boolean true");
}

bool waitForOwner (const char* name)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        if (sessionBusHasOwnerFor (name))
            return true;

        juce::Thread::sleep (50);
    }

    return false;
}
} // namespace

AccessibilityBus::AccessibilityBus (bool enabled)
    : m_runtimeFolder (juce::File::createTempFile ("a11y-runtime"))
{
    m_runtimeFolder.createDirectory();

    // The bus's socket goes into the runtime folder; a folder of its own keeps tests that run
    // at the same time apart.
    std::vector<std::string> environment { "XDG_RUNTIME_DIR=" + m_runtimeFolder.getFullPathName().toStdString() };
    for (auto** variable = environ; *variable != nullptr; ++variable)
        if (! juce::String (*variable).startsWith ("XDG_RUNTIME_DIR="))
            environment.emplace_back (*variable);

    std::vector<std::string> arguments { ORLO_AT_SPI_BUS_LAUNCHER, "--launch-immediately", enabled ? "--a11y=1" : "--a11y=0" };
    const auto argv = argumentPointers (arguments);
    const auto envp = argumentPointers (environment);

    if (posix_spawn (&m_pid, arguments.front().c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        m_pid = -1;

    m_running = m_pid > 0 && waitForOwner ("org.a11y.Bus");
}

AccessibilityBus::~AccessibilityBus()
{
    // SIGTERM, not SIGKILL: the launcher then stops the bus daemon it started.
    if (m_pid > 0)
    {
        ::kill (m_pid, SIGTERM);

        for (int attempt = 0; attempt < 100 && ::waitpid (m_pid, nullptr, WNOHANG) == 0; ++attempt)
            juce::Thread::sleep (50);

        if (::kill (m_pid, SIGKILL) == 0)
            ::waitpid (m_pid, nullptr, 0);
    }

    m_runtimeFolder.deleteRecursively();
}

juce::StringPairArray AccessibilityBus::sessionEnvironment()
{
    juce::StringPairArray variables;

    if (auto* address = std::getenv ("DBUS_SESSION_BUS_ADDRESS"))
        variables.set ("DBUS_SESSION_BUS_ADDRESS", address);

    return variables;
}

juce::File AccessibilityBus::socketOf (const juce::String& address)
{
    return address.fromFirstOccurrenceOf ("unix:path=", false, false).upToFirstOccurrenceOf (",", false, false);
}

bool AccessibilityBus::setEnabled (bool enabled)
{
    return runCommand ({ "dbus-send", "--session", "--type=method_call", "--dest=org.a11y.Bus", "/org/a11y/bus",
                         "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                         juce::String ("variant:boolean:") + (enabled ? "true" : "false") }).exitCode == 0;
}
