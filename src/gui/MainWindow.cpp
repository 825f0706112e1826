#include "MainWindow.h"

#include "DesktopInput.h"
#include "LookAndFeel/LookAndFeels.h"
#include "MainComponent.h"
#include "MainWindowSize.h"

namespace
{
/** The registry has made its default look the framework default before any window exists. */
void configureDefaultLook()
{
    auto& look = *Tarvel::LookAndFeels::getInstance()->m_defaultLookAndFeel;
    look.setColour (juce::ProgressBar::backgroundColourId, juce::Colours::white);
}
} // namespace

MainWindow::MainWindow()
    : juce::DocumentWindow ("MainWindow", juce::Colours::white,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
    m_desktopInput = std::make_unique<DesktopInput> (*this);
    configureDefaultLook();

    m_mainComponent = std::make_unique<MainComponent>();
    setContentNonOwned (m_mainComponent.get(), false);
    centreWithSize (MainWindowSize::width, MainWindowSize::height);
    setName (juce::JUCEApplication::getInstance()->getApplicationName());
    // The accessible title would otherwise stay the construction name.
    setTitle (getName());
    setTitleBarHeight (MainWindowSize::titleBarHeight);
    setResizable (false, false);
    // The window passes keyboard focus on to its first control, so Tab works at once.
    setWantsKeyboardFocus (false);
    toFront (true);
    setVisible (true);
}

MainWindow::~MainWindow()
{
    // The content goes first, while the framework window it sits in is still whole.
    clearContentComponent();
    m_mainComponent.reset();
}

void MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::quit();
}

void MainWindow::showInFront()
{
    if (isMinimised())
        setMinimised (false);

    toFront (true);
}
