#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The setup panel. */
class MainLayerComponent : public juce::Component
{
public:
    MainLayerComponent();
    ~MainLayerComponent() override;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainLayerComponent)
};
