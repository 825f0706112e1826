#include "PressRule.h"

#include "Platform/WindowSystem.h"

#include <algorithm>

namespace Tarvel
{

JUCE_IMPLEMENT_SINGLETON (PressRule)

PressRule::PressRule()
{
    juce::Desktop::getInstance().addFocusChangeListener (this);

    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        globalFocusChanged (focused);
}

PressRule::~PressRule()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);

    for (auto& button : m_buttons)
        if (button != nullptr)
            button->removeKeyListener (this);

    clearSingletonInstance();
}

//==============================================================================
PressRule::Clicks* PressRule::find (const juce::Button& button)
{
    for (auto& clicks : m_clicks)
        if (clicks.button.getComponent() == &button)
            return &clicks;

    return nullptr;
}

const PressRule::Clicks* PressRule::find (const juce::Button& button) const
{
    return const_cast<PressRule*> (this)->find (button);
}

bool PressRule::isNewPress (const juce::Button& button)
{
    return isNewPress (button, juce::Time::getMillisecondCounter(), WindowSystem::doubleClickIntervalMs());
}

bool PressRule::isNewPress (const juce::Button& button, juce::uint32 nowMs, int intervalMs)
{
    // A button that is gone leaves no trace for a new one at its address.
    m_clicks.erase (std::remove_if (m_clicks.begin(), m_clicks.end(), [] (const Clicks& c) { return c.button == nullptr; }),
                    m_clicks.end());

    auto* clicks = find (button);

    if (clicks == nullptr)
    {
        m_clicks.push_back ({ const_cast<juce::Button*> (&button), nowMs, 0 });
        return true;
    }

    // The double-click interval: every click extends the gesture, so five fast clicks are one press.
    const auto withinGesture = nowMs - clicks->lastMs < (juce::uint32) intervalMs;
    clicks->lastMs = nowMs;

    if (withinGesture)
        return false;

    // The desktop's answer: until it has come, the press goes on.
    return clicks->awaitedAnswers == 0;
}

std::function<void()> PressRule::awaitAnswer (const juce::Button& button)
{
    juce::Component::SafePointer<juce::Button> awaiting (const_cast<juce::Button*> (&button));

    if (auto* clicks = find (button))
        ++clicks->awaitedAnswers;
    else
        m_clicks.push_back ({ awaiting, juce::Time::getMillisecondCounter(), 1 });

    return [awaiting, answered = false]() mutable
    {
        if (std::exchange (answered, true) || awaiting == nullptr)
            return;

        if (auto* rule = getInstanceWithoutCreating())
            if (auto* clicks = rule->find (*awaiting))
                clicks->awaitedAnswers = juce::jmax (0, clicks->awaitedAnswers - 1);
    };
}

bool PressRule::isAwaitingAnswer (const juce::Button& button) const
{
    const auto* clicks = find (button);
    return clicks != nullptr && clicks->awaitedAnswers > 0;
}

//==============================================================================
void PressRule::followKeyRepeats()
{
    // Key repeat: XKB's detectable auto-repeat on X11, where the server would otherwise send
    // each repeat as a release and a press.
    if (! m_followsKeyRepeats)
        m_followsKeyRepeats = WindowSystem::reportHeldKeysAsRepeats();
}

void PressRule::globalFocusChanged (juce::Component* focusedComponent)
{
    followKeyRepeats();

    if (m_held != nullptr && m_held != focusedComponent)
        release (false);

    // A Return let go elsewhere presses nothing here.
    if (m_returnHeld != nullptr && m_returnHeld != focusedComponent)
        m_returnHeld = nullptr;

    auto* button = dynamic_cast<juce::Button*> (focusedComponent);

    if (button == nullptr || m_buttons.contains (button))
        return;

    m_buttons.removeIf ([] (const auto& watched) { return watched == nullptr; });
    m_buttons.add (button);

    // A button's own listeners hear a key before the button and its parents do.
    button->addKeyListener (this);
}

bool PressRule::keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent)
{
    auto* button = dynamic_cast<juce::Button*> (originatingComponent);

    // Return held: only the first Return presses; its repeats are swallowed here, before the
    // button clicks at each of them.
    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        if (button != nullptr && m_returnHeld == button)
            return true;

        m_returnHeld = button;
        return false;
    }

    if (key != juce::KeyPress::spaceKey)
        return false;

    // Space held: a held key repeats its press; only the first one counts.
    if (button != nullptr && button->isEnabled() && m_held == nullptr)
    {
        m_held = button;
        button->setState (juce::Button::buttonDown);
    }

    return true;
}

bool PressRule::keyStateChanged (bool, juce::Component* originatingComponent)
{
    if (m_returnHeld != nullptr && ! juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::returnKey))
        m_returnHeld = nullptr;

    if (m_held == nullptr || m_held != originatingComponent || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::spaceKey))
        return false;

    release (true);
    return true;
}

void PressRule::release (bool click)
{
    auto* button = m_held.getComponent();
    m_held = nullptr;
    button->setState (juce::Button::buttonNormal);

    if (click)
        button->triggerClick();
}

} // namespace Tarvel
