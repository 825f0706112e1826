// The framework's floor: the least a JUCE app does to show a 506 × 340 window like the
// launcher's (same title-bar height, same panel colour), with nothing else.
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class Blank : public juce::Component
{
public:
    Blank() { setSize (506, 340); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xFF333333)); }
};

class FloorWindow : public juce::DocumentWindow
{
public:
    FloorWindow()
        : juce::DocumentWindow ("Floor", juce::Colours::white,
                                juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
    {
        setContentOwned (new Blank(), true);
        centreWithSize (getWidth(), getHeight());
        setTitleBarHeight (18);
        setResizable (false, false);
        setVisible (true);
    }

    void closeButtonPressed() override { juce::JUCEApplication::quit(); }
};

class FloorApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Floor"; }
    const juce::String getApplicationVersion() override { return {}; }
    void initialise (const juce::String&) override { m_window = std::make_unique<FloorWindow>(); }
    void shutdown() override { m_window.reset(); }

private:
    std::unique_ptr<FloorWindow> m_window;
};
} // namespace

START_JUCE_APPLICATION (FloorApp)
