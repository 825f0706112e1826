#include "DesktopInput.h"

#include "Controls/PressRule.h"
#include "Platform/WindowSystem.h"

DesktopInput::DesktopInput (juce::Component& window)
    : m_frames (&window, Tarvel::WindowSystem::dispatchQueuedEvents)
{
    // Key repeat is the press rule's: it asks the window system now that there is a window.
    Tarvel::PressRule::getInstance()->followKeyRepeats();
}
