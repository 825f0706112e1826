#include "MainLayerComponent.h"

MainLayerComponent::MainLayerComponent()
{
    setSize (700, 340);
}

MainLayerComponent::~MainLayerComponent() = default;

void MainLayerComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF333333));
}
