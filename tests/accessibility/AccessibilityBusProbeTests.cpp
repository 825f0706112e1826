// The question whether accessibility is on, asked of the test's private session bus with the
// real accessibility bus daemon, and of buses that never answer.
#include "AccessibilityBus.h"
#include "AccessibilityBusProbe.h"
#include "LauncherProcess.h"
#include "SilentBus.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// The probe's bound, and what a loaded machine may add to it.
constexpr juce::uint32 boundMs = 4000, slackMs = 1500;

juce::String sessionBus()
{
    return std::getenv ("DBUS_SESSION_BUS_ADDRESS");
}

/** The probe's answer, checked to come within its bound. */
juce::String probe (const juce::String& sessionBusAddress)
{
    const auto started = juce::Time::getMillisecondCounter();
    const auto found = Tarvel::AccessibilityBusProbe (sessionBusAddress).findEnabledBus();
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, boundMs + slackMs);
    return found;
}

/** Names the accessibility bus in the environment for one test, as a session may. */
struct AccessibilityBusVariable
{
    explicit AccessibilityBusVariable (const juce::String& address) { setenv ("AT_SPI_BUS_ADDRESS", address.toRawUTF8(), 1); }
    ~AccessibilityBusVariable() { unsetenv ("AT_SPI_BUS_ADDRESS"); }
};
} // namespace

TEST (AccessibilityBusProbe, AnswersWhetherTheAccessibilityBusIsEnabled)
{
    for (const auto enabled : { true, false })
    {
        SCOPED_TRACE (enabled ? "enabled" : "disabled");
        const AccessibilityBus bus (enabled);
        ASSERT_TRUE (bus.isRunning());

        // An address is given only when enabled, and it is one the bridge can reach: the
        // probe itself has connected to it.
        const auto found = probe (sessionBus());
        EXPECT_EQ (found.startsWith ("unix:"), enabled) << found;
    }
}

TEST (AccessibilityBusProbe, BusesThatCannotBeReachedOrNeverAnswerMeanOff)
{
    const SilentBus silent;
    const auto missing = "unix:path=" + juce::File::createTempFile ("no-bus").getFullPathName();

    for (const auto& address : { missing, silent.getAddress(), juce::String ("not an address") })
    {
        SCOPED_TRACE (address);
        EXPECT_TRUE (probe (address).isEmpty());
    }
}

TEST (AccessibilityBusProbe, AnEnabledAccessibilityBusThatNeverAnswersMeansOff)
{
    const AccessibilityBus bus (true);
    ASSERT_TRUE (bus.isRunning());
    const SilentBus silent;
    const AccessibilityBusVariable variable (silent.getAddress());

    EXPECT_TRUE (probe (sessionBus()).isEmpty());
}

TEST (AccessibilityBusProbe, HearsWhenAccessibilityIsSwitchedOnAndOff)
{
    const AccessibilityBus bus (false);
    ASSERT_TRUE (bus.isRunning());
    const Tarvel::AccessibilityBusProbe probe (sessionBus());
    EXPECT_TRUE (probe.findEnabledBus().isEmpty());
    EXPECT_FALSE (probe.waitForChange (300));

    for (const auto enabled : { true, false })
    {
        SCOPED_TRACE (enabled ? "on" : "off");
        ASSERT_TRUE (AccessibilityBus::setEnabled (enabled));
        EXPECT_TRUE (probe.waitForChange (5000));
        EXPECT_EQ (probe.findEnabledBus().isNotEmpty(), enabled);
    }
}

TEST (AccessibilityBusProbe, CannotListenWithoutASessionBus)
{
    const SilentBus silent;
    EXPECT_FALSE (Tarvel::AccessibilityBusProbe (silent.getAddress()).waitForChange (-1));
}
