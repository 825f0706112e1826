#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MainComponent;
class DesktopInput;

/** The launcher's only window: fixed size (MainWindowSize), minimise and close buttons, the
    kit's title bar. */
class MainWindow : public juce::DocumentWindow
{
public:
    MainWindow();
    ~MainWindow() override;

    void closeButtonPressed() override;

    /** Restores the window if it is minimised and brings it to the front, as the desktop does
        for an application that is opened again. */
    void showInFront();

private:
    std::unique_ptr<DesktopInput> m_desktopInput;
    std::unique_ptr<MainComponent> m_mainComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
