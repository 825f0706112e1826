#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MainComponent;
class DesktopInput;

/** The launcher's only window: fixed size, minimise and close buttons, the kit's title bar. */
class MainWindow : public juce::DocumentWindow
{
public:
    MainWindow();
    ~MainWindow() override;

    void closeButtonPressed() override;

    /** Restores the window if it is minimised and brings it to the front, as the desktop does
        for an application that is opened again. */
    void showInFront();

    static constexpr int titleBarHeight = 18;

    /** The window's size with its 1-pixel frame and its title bar; the content fills the rest. */
    static constexpr int width = 508;
    static constexpr int height = 368;

private:
    std::unique_ptr<DesktopInput> m_desktopInput;
    std::unique_ptr<MainComponent> m_mainComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
