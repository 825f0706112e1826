#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Makes the desktop's input reach the window as the user made it, where the framework on
    its own would not:
    - input already delivered is acted on at once. The framework reads the display's events
      when its connection has new data; events taken in while the window was painting would
      wait unseen until more data arrives, so a click made during a slow paint would act
      only with the next click, and where the next click should have. Such events are handed
      over at every frame of the window.
    - a held key is one press followed by repeats: the kit's press rule (Tarvel::PressRule)
      asks the window system for that once the window is there. */
class DesktopInput
{
public:
    explicit DesktopInput (juce::Component& window);

private:
    juce::VBlankAttachment m_frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DesktopInput)
};
