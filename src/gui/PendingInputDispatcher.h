#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Makes sure that input the desktop has already delivered is acted on at once. The framework
    reads the display's events when its connection has new data; events that were taken in
    while the window was painting wait unseen until more data arrives, so a click made during
    a slow paint would act only with the next click, and where the next click should have.
    Attached to the window, this hands such events over at every frame of the window. */
class PendingInputDispatcher
{
public:
    explicit PendingInputDispatcher (juce::Component& window);

private:
    juce::VBlankAttachment m_frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PendingInputDispatcher)
};
