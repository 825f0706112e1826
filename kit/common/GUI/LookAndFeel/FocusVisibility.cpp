#include "FocusVisibility.h"

namespace Tarvel
{

FocusVisibility* FocusVisibility::_singletonInstance = nullptr;

FocusVisibility* FocusVisibility::getInstance()
{
    if (_singletonInstance == nullptr)
        _singletonInstance = new FocusVisibility();

    return _singletonInstance;
}

FocusVisibility::FocusVisibility()
{
    juce::Desktop::getInstance().addFocusChangeListener (this);

    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        watchWindowOf (*focused);
}

FocusVisibility::~FocusVisibility()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);

    for (auto& window : m_watchedWindows)
    {
        if (window != nullptr)
        {
            window->removeKeyListener (this);
            window->removeMouseListener (this);
        }
    }

    if (_singletonInstance == this)
        _singletonInstance = nullptr;
}

void FocusVisibility::globalFocusChanged (juce::Component* focusedComponent)
{
    if (focusedComponent != nullptr)
        watchWindowOf (*focusedComponent);
}

void FocusVisibility::watchWindowOf (juce::Component& component)
{
    auto* window = component.getTopLevelComponent();

    if (m_watchedWindows.contains (window))
        return;

    m_watchedWindows.removeIf ([] (const auto& watched) { return watched == nullptr; });
    m_watchedWindows.add (window);

    // The window sees the keys its controls leave alone, among them a Tab that moves the focus,
    // and every mouse press inside it.
    window->addKeyListener (this);
    window->addMouseListener (this, true);
}

bool FocusVisibility::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key.isKeyCode (juce::KeyPress::tabKey))
        setOutlinesVisible (true);

    return false;
}

void FocusVisibility::mouseDown (const juce::MouseEvent&)
{
    setOutlinesVisible (false);
}

void FocusVisibility::setOutlinesVisible (bool shouldBeVisible)
{
    if (shouldBeVisible == m_outlinesVisible)
        return;

    m_outlinesVisible = shouldBeVisible;

    // The focused control keeps its outline component, which lies on the control's parent and
    // draws only while outlines are visible: repainting the parent shows or hides it.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        if (auto* parent = focused->getParentComponent())
            parent->repaint();
}

} // namespace Tarvel
