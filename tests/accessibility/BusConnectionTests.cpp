// The small D-Bus client that asks whether accessibility is on, against real bus daemons: the
// test's private session bus, and one reached by an abstract socket name.
#include "BusConnection.h"

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
juce::uint32 inFiveSeconds()
{
    return juce::Time::getMillisecondCounter() + 5000;
}

/** Questions whose answers every bus daemon knows, covering arguments, both answer types
    and an error reply. */
void expectAnswers (const juce::String& address)
{
    Tarvel::BusConnection bus (address, inFiveSeconds());
    ASSERT_TRUE (bus.isOpen()) << address;

    const auto id = bus.call ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId");
    EXPECT_TRUE (id.isString());
    EXPECT_EQ (id.toString().length(), 32);

    const auto owned = bus.call ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                 "NameHasOwner", { "org.freedesktop.DBus" });
    EXPECT_TRUE (owned.isBool() && (bool) owned);

    const auto unknown = bus.call ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NoSuchMethod");
    EXPECT_TRUE (unknown.isVoid());
}
} // namespace

TEST (BusConnection, AsksTheSessionBusAndReadsItsAnswers)
{
    const juce::String session (std::getenv ("DBUS_SESSION_BUS_ADDRESS"));
    ASSERT_TRUE (session.isNotEmpty());

    // An address may list several; the first that connects is used.
    for (const auto& address : { session, "unix:path=/nonexistent/bus;" + session })
        expectAnswers (address);

    EXPECT_FALSE (Tarvel::BusConnection ("unix:path=/nonexistent/bus", inFiveSeconds()).isOpen());
    EXPECT_FALSE (Tarvel::BusConnection ("tcp:host=localhost,port=1", inFiveSeconds()).isOpen());
}

TEST (BusConnection, ReachesABusByItsAbstractSocketName)
{
    const auto address = "unix:abstract=/tmp/orlo-bus-test-" + juce::String (::getpid());
    std::string program ("dbus-daemon"), session ("--session"), noFork ("--nofork"),
        listen (("--address=" + address).toStdString());
    char* argv[] = { program.data(), session.data(), noFork.data(), listen.data(), nullptr };
    pid_t daemon = -1;
    ASSERT_EQ (posix_spawnp (&daemon, program.c_str(), nullptr, nullptr, argv, environ), 0);

    // The daemon listens a moment after it starts.
    for (int attempt = 0; attempt < 100 && ! Tarvel::BusConnection (address, inFiveSeconds()).isOpen(); ++attempt)
        juce::Thread::sleep (50);

    expectAnswers (address);

    ::kill (daemon, SIGTERM);
    ::waitpid (daemon, nullptr, 0);
}
