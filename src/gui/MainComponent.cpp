#include "MainComponent.h"

#include "MainLayerComponent.h"

namespace
{
const juce::Rectangle<int> panelBounds (5, 1, 496, 336);
}

MainComponent::MainComponent()
    : m_mainLayerComponent (std::make_unique<MainLayerComponent>())
{
    addAndMakeVisible (*m_mainLayerComponent);
    setSize (width, height);
}

MainComponent::~MainComponent()
{
    m_mainLayerComponent.reset();
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void MainComponent::resized()
{
    m_mainLayerComponent->setBounds (panelBounds);
}
