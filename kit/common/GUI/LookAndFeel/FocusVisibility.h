#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Tarvel
{

/** Whether focus outlines show, the way browsers decide focus-visible: from the moment the
    user moves the focus with the Tab key until the next mouse click. Focus given by a click,
    by the program or by a window opening changes nothing. Keys and clicks are watched in every
    window in which something has had the focus. Message thread only. */
class FocusVisibility : public juce::DeletedAtShutdown,
                        private juce::FocusChangeListener,
                        private juce::KeyListener,
                        private juce::MouseListener
{
public:
    /** The shared instance, created on first use. */
    static FocusVisibility* getInstance();
    ~FocusVisibility() override;

    bool areOutlinesVisible() const noexcept { return m_outlinesVisible; }

private:
    FocusVisibility();

    void globalFocusChanged (juce::Component* focusedComponent) override;
    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;
    void mouseDown (const juce::MouseEvent&) override;

    void watchWindowOf (juce::Component&);
    void setOutlinesVisible (bool shouldBeVisible);

    juce::Array<juce::Component::SafePointer<juce::Component>> m_watchedWindows;
    bool m_outlinesVisible = false;

    static FocusVisibility* _singletonInstance;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusVisibility)
};

} // namespace Tarvel
