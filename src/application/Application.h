#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MainWindow;
class SingleInstance;

namespace Tarvel
{
class DesktopAccessibility;
}

/** The launcher's application object: one shared resource manager reference, the kit's
    look installed as the framework default, and the single main window. */
class Application : public juce::JUCEApplication
{
public:
    /** instance: this launcher's claim to be the only one, held by the caller for the run. */
    explicit Application (SingleInstance& instance);
    ~Application() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    /** The name is also the window title and part of the single-instance lock's name. */
    static const char* const name;

private:
    /** Tells the user, on stderr and in a box in English, that the package's resources are
        gone; closing the box ends the launcher. */
    static void reportMissingResources();

    SingleInstance& m_singleInstance;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<Tarvel::DesktopAccessibility> m_accessibility;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Application)
};
