#include "ProgramArguments.h"

#include <juce_events/juce_events.h>

#include <windows.h>

#include <shellapi.h>

ProgramArguments::ProgramArguments (int, char*[])
{
    int count = 0;

    if (auto** wide = CommandLineToArgvW (GetCommandLineW(), &count))
    {
        for (int i = 0; i < count; ++i)
            m_texts.push_back (juce::String (wide[i]).toStdString());

        LocalFree (wide);
    }

    for (auto& text : m_texts)
        m_values.push_back (text.data());

    m_values.push_back (nullptr);
}

int ProgramArguments::runApplication()
{
    // A Windows program for the desktop hands the framework no arguments: it reads the
    // command line itself.
    return juce::JUCEApplicationBase::main();
}
