/*
 * Follows the keyboard focus across the desktop and adds itself as a key listener to each button
 * that gains it, so that Space is handled before the button hears it. keyPressed marks the button
 * as held, keyStateChanged clicks it once Space is up, and a focus change in between lets it up
 * without a click. One button at most is held at a time, kept in m_held.
 */
#include "DesktopButtonKeys.h"

namespace Tarvel
{

JUCE_IMPLEMENT_SINGLETON (DesktopButtonKeys)

DesktopButtonKeys::DesktopButtonKeys()
{
    juce::Desktop::getInstance().addFocusChangeListener (this);

    // A button focused before this object existed sends no focus change, so it is picked up here.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        globalFocusChanged (focused);
}

DesktopButtonKeys::~DesktopButtonKeys()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);

    for (auto& button : m_buttons)
        if (button != nullptr)
            button->removeKeyListener (this);

    clearSingletonInstance();
}

void DesktopButtonKeys::globalFocusChanged (juce::Component* focusedComponent)
{
    if (m_held != nullptr && m_held != focusedComponent)
        release (false);

    auto* button = dynamic_cast<juce::Button*> (focusedComponent);

    if (button == nullptr || m_buttons.contains (button))
        return;

    m_buttons.removeIf ([] (const auto& watched) { return watched == nullptr; });
    m_buttons.add (button);

    // A button's own listeners hear a key before the button and its parents do.
    button->addKeyListener (this);
}

bool DesktopButtonKeys::keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent)
{
    if (key != juce::KeyPress::spaceKey)
        return false;

    // A held key repeats its press: only the first one counts.
    if (auto* button = dynamic_cast<juce::Button*> (originatingComponent); button != nullptr && button->isEnabled() && m_held == nullptr)
    {
        m_held = button;
        button->setState (juce::Button::buttonDown);
    }

    return true;
}

bool DesktopButtonKeys::keyStateChanged (bool, juce::Component* originatingComponent)
{
    // Any key's change arrives here, so Space itself must be up.
    if (m_held == nullptr || m_held != originatingComponent || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::spaceKey))
        return false;

    release (true);
    return true;
}

// Needs a held button: both callers check m_held first.
void DesktopButtonKeys::release (bool click)
{
    auto* button = m_held.getComponent();
    m_held = nullptr;
    button->setState (juce::Button::buttonNormal);

    if (click)
        button->triggerClick();
}

} // namespace Tarvel
