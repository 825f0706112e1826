/*
 * Copies the arguments and hands the framework pointers into those copies.
 */
#include "ProgramArguments.h"

#include <juce_events/juce_events.h>

ProgramArguments::ProgramArguments (int argc, char* argv[])
    : m_texts (argv, argv + argc)
{
    // m_texts must not change after this: reallocating it could leave these pointers dangling.
    for (auto& text : m_texts)
        m_values.push_back (text.data());

    m_values.push_back (nullptr);
}

int ProgramArguments::runApplication()
{
    return juce::JUCEApplicationBase::main (count(), const_cast<const char**> (values()));
}
