#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Tarvel
{

/** Space presses a button as on the desktop: held, the button shows pressed; let go, it is
    clicked, unless the focus has left it meanwhile. The framework's buttons answer Return
    only. Every button that takes the keyboard focus gets this, the buttons of the
    framework's alert windows too. Message thread only. */
class DesktopButtonKeys : public juce::DeletedAtShutdown,
                          private juce::FocusChangeListener,
                          private juce::KeyListener
{
public:
    ~DesktopButtonKeys() override;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (DesktopButtonKeys)

private:
    DesktopButtonKeys();

    void globalFocusChanged (juce::Component* focusedComponent) override;
    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;
    bool keyStateChanged (bool isKeyDown, juce::Component* originatingComponent) override;

    /** Lets the held button up, clicking it or not. */
    void release (bool click);

    juce::Array<juce::Component::SafePointer<juce::Button>> m_buttons;
    juce::Component::SafePointer<juce::Button> m_held;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DesktopButtonKeys)
};

} // namespace Tarvel
