#include "Application.h"

#include "CPLWResource.h"
#include "CommandLine.h"
#include "DesktopAccessibility.h"
#include "DesktopScale.h"
#include "DisplayConnection.h"
#include "KitSettings.h"
#include "LookAndFeel/LookAndFeels.h"
#include "MainWindow.h"
#include "MainWindowSize.h"
#include "ParentConsole.h"
#include "ProgramArguments.h"
#include "QuitSignals.h"
#include "RunningExecutable.h"
#include "SingleInstance.h"

#include <iostream>

const char* const Application::name = "ORLO Tonmere and USB Audio Device Setup";

Application::Application (SingleInstance& instance)
    : m_singleInstance (instance)
{
}

Application::~Application()
{
    m_mainWindow.reset();
}

void Application::initialise (const juce::String&)
{
    // Each step needs the one before: the kit takes its texts from the string table, and its
    // look, the framework default by then, makes the window's title-bar buttons; the window
    // takes its size at the desktop's scale, which is bounded by that size.
    CPLWSingleton<CPLWResource>::CreateInstance();

    if (! CPLWSingleton<CPLWResource>::sm_pInstance->HasResourcesFolder())
    {
        reportMissingResources();
        return;
    }

    auto& looks = *Tarvel::LookAndFeels::getInstance();
    looks.initialize();
    KitSettings::apply (*looks.m_defaultLookAndFeel);
    DesktopScale::apply (MainWindowSize::width, MainWindowSize::height);
    m_mainWindow = std::make_unique<MainWindow>();
    m_accessibility = std::make_unique<Tarvel::DesktopAccessibility>();

    // Every way the desktop ends the launcher leads to the ordinary quit, or to a quiet end
    // when the display itself has gone.
    QuitSignals::deliverTo ([this] { systemRequestedQuit(); });
    DisplayConnection::endQuietlyWhenLost();
    m_singleInstance.listen ([this] { m_mainWindow->showInFront(); });
}

void Application::reportMissingResources()
{
    // Without its resources the window would be buttons without captions: the user is told in
    // English, which needs no table, and the launcher ends when the box is closed.
    std::cerr << "orlo-setup: the launcher's Resources folder is missing; copy the whole medium" << std::endl;
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (juce::MessageBoxIconType::WarningIcon)
                                      .withTitle ("ORLO Setup")
                                      .withMessage ("The setup program cannot find its resources. Copy the whole installation medium, "
                                                    "with the folder \"ORLO Setup.app\", and start the setup program again.")
                                      .withButton ("Quit"),
                                  [] (int) { quit(); });
}

void Application::shutdown()
{
    m_accessibility.reset();
    m_singleInstance.stopListening();
    QuitSignals::stopDelivering();
    CPLWSingleton<CPLWResource>::ReleaseInstance();
}

const juce::String Application::getApplicationName()
{
    return name;
}

const juce::String Application::getApplicationVersion()
{
    return {};
}

bool Application::moreThanOneInstanceAllowed()
{
    // The framework's own lock is one file for every user of the machine; the launcher keeps
    // its own, per user and display (SingleInstance).
    return true;
}

namespace
{
SingleInstance* runningInstance = nullptr;

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new Application (*runningInstance);
}
} // namespace

int main (int argc, char* argv[])
{
    // Found first, while the process has one thread: finding it takes the copy's origin out of
    // the environment, which nothing the launcher starts may inherit.
    RunningExecutable::file();
    ProgramArguments arguments (argc, argv);
    ParentConsole::attach();

    // A command-line mode answers before the GUI framework starts, so it needs no display.
    if (const auto status = CommandLine::run (arguments.count(), arguments.values()))
        return *status;

    if (const auto problem = DisplayConnection::findProblem(); problem.isNotEmpty())
    {
        std::cerr << "orlo-setup: " << problem << std::endl;
        return 1;
    }

    SingleInstance instance;

    if (! instance.isFirst())
    {
        if (instance.askRunningToShow())
            return 0;

        std::cerr << "orlo-setup: the launcher already running on this display does not answer" << std::endl;
        return 1;
    }

    // Only the launcher that opens the window turns the desktop's end requests into its quit
    // path; until here, and in every later launch, they end the process at once.
    QuitSignals::catchSignals();

    runningInstance = &instance;
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return arguments.runApplication();
}
