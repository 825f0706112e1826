#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace Tarvel
{

/** Lets the desktop's screen readers read and operate the application's windows where JUCE
    does not publish its accessibility tree itself (on Linux, through AT-SPI, as GTK does).

    Create it once the main window exists and keep it for the run. It asks in the background
    whether the desktop's accessibility bus is enabled, and keeps listening until it is (a
    screen reader started later switches it on); only then does it load the bridge and publish
    the tree. Nothing it does makes the message thread wait for a bus. */
class DesktopAccessibility
{
public:
    DesktopAccessibility();
    ~DesktopAccessibility();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DesktopAccessibility)
};

} // namespace Tarvel
