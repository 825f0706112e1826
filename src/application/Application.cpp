#include "Application.h"

#include "CPLWResource.h"
#include "CommandLine.h"
#include "DesktopAccessibility.h"
#include "LookAndFeels.h"
#include "MainWindow.h"

const char* const Application::name = "ORLO Tonmere and USB Audio Device Setup";

Application::Application() = default;

Application::~Application()
{
    m_mainWindow.reset();
}

void Application::initialise (const juce::String&)
{
    // Each step needs the one before: the window reads the string table and configures the
    // kit's look, which must already be the framework default.
    CPLWSingleton<CPLWResource>::CreateInstance();
    Tarvel::LookAndFeels::getInstance()->initialize();
    m_mainWindow = std::make_unique<MainWindow>();
    m_accessibility = std::make_unique<Tarvel::DesktopAccessibility>();
}

void Application::shutdown()
{
    m_accessibility.reset();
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
    return false;
}

namespace
{
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new Application();
}
} // namespace

int main (int argc, char* argv[])
{
    // A command-line mode answers before the GUI framework starts, so it needs no display.
    if (const auto status = CommandLine::run (argc, argv))
        return *status;

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
