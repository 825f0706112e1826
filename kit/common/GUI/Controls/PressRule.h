#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Tarvel
{

/** One press, one action: the rule for every button and key, stated here and nowhere else.
    What the user means as one press acts once:

    - Return held: the framework's buttons click at every Return they hear, and a held key
      repeats; only the first Return, until the key is let go or the focus leaves the button,
      presses it.
    - Space held: Space presses a button as on the desktop (the framework's buttons answer
      Return only): held, the button shows pressed; let go, it is clicked, unless the focus has
      left it meanwhile. Its repeats press nothing.
    - key repeat: a held key is one press followed by repeats, not a release and a press for
      each repeat (which the framework can take for the user pressing the key again); the
      window system is asked to report repeats as such (followKeyRepeats).
    - the double-click interval: a click of a button that follows its previous one by less than
      the desktop's double-click interval (a double click, fast clicking) is that one's press;
      every click extends the gesture, so five fast clicks are one press.
    - the desktop's answer: while what a button's press handed to the desktop waits for the
      desktop's answer, a further click of the button is no press.

    The keys are watched on every button that takes the keyboard focus, the buttons of the
    framework's alert windows too; a button's clicks are asked about in its listener, through
    isNewPress. Message thread only. */
class PressRule : public juce::DeletedAtShutdown,
                  private juce::FocusChangeListener,
                  private juce::KeyListener
{
public:
    ~PressRule() override;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (PressRule)

    /** Whether this click of the button is a new press, by the desktop's double-click interval
        and the button's pending answer; counts the click either way. */
    bool isNewPress (const juce::Button& button);

    /** As isNewPress, at nowMs (the millisecond counter) with the interval given. */
    bool isNewPress (const juce::Button& button, juce::uint32 nowMs, int intervalMs);

    /** From now until the returned function is called (once; later calls do nothing, and a
        function never called keeps the button waiting), the button's press waits for the
        desktop's answer and further clicks of it are no presses. */
    std::function<void()> awaitAnswer (const juce::Button& button);

    /** Whether a press of the button waits for the desktop's answer. */
    bool isAwaitingAnswer (const juce::Button& button) const;

    /** Asks the window system to report a held key's repeats as repeats; call once the first
        window is on the desktop (it is asked again at focus changes until it could be). */
    void followKeyRepeats();

private:
    PressRule();

    struct Clicks
    {
        juce::Component::SafePointer<juce::Button> button;
        juce::uint32 lastMs = 0;
        int awaitedAnswers = 0;
    };

    Clicks* find (const juce::Button& button);
    const Clicks* find (const juce::Button& button) const;

    void globalFocusChanged (juce::Component* focusedComponent) override;
    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;
    bool keyStateChanged (bool isKeyDown, juce::Component* originatingComponent) override;

    /** Lets the button held by Space up, clicking it or not. */
    void release (bool click);

    juce::Array<juce::Component::SafePointer<juce::Button>> m_buttons;
    juce::Component::SafePointer<juce::Button> m_held;
    juce::Component::SafePointer<juce::Button> m_returnHeld;
    std::vector<Clicks> m_clicks;
    bool m_followsKeyRepeats = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PressRule)
};

} // namespace Tarvel
