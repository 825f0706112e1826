#include "MainComponent.h"

#include "MainLayerComponent.h"
#include "MainWindowSize.h"

namespace
{
const juce::Rectangle<int> panelBounds (5, 1, 496, 336);

// The height the content is made with; the window gives it the height below its title bar.
constexpr int heightAsMade = 340;
} // namespace

MainComponent::MainComponent()
    : m_mainLayerComponent (std::make_unique<MainLayerComponent>())
{
    addAndMakeVisible (*m_mainLayerComponent);
    setSize (MainWindowSize::contentWidth, heightAsMade);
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
