#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Drawing into images needs JUCE's GUI layer but no display, so one initialiser spans the run.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
