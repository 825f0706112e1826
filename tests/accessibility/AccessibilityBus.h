#pragma once

#include "LauncherProcess.h"

/** The desktop's accessibility bus, started for one test inside the test's private session
    bus (the suite runs under dbus-run-session): at-spi-bus-launcher with a runtime folder of
    its own, which keeps the buses of tests that run at the same time apart, told whether
    assistive technology is enabled. The registry daemon is started by that bus when the first
    application registers. Stopped (with its bus) when destroyed. */
class AccessibilityBus
{
public:
    explicit AccessibilityBus (bool enabled);

    /** Whether the bus came up and owns its name on the session bus. */
    bool isRunning() const noexcept { return m_running; }

    /** What a process needs to find the session bus (and through it this bus). */
    static juce::StringPairArray sessionEnvironment();

    /** The socket of a bus at an address of the form unix:path=…, as the test buses are. */
    static juce::File socketOf (const juce::String& address);

    /** Switches accessibility on or off as a screen reader does; false when the bus refused. */
    static bool setEnabled (bool enabled);

private:
    LauncherProcess m_process;
    bool m_running = false;

    JUCE_DECLARE_NON_COPYABLE (AccessibilityBus)
};
