#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MainLayerComponent;

/** The window's content: a black backdrop holding the setup panel at a fixed place. */
class MainComponent : public juce::Component
{
public:
    MainComponent();
    ~MainComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::unique_ptr<MainLayerComponent> m_mainLayerComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
