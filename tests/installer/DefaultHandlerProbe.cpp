#include "OpenWithDefaultHandler.h"

// Opens the last argument with the desktop's default handler in a process of its own, so that a
// test can give it a desktop configuration of its own; with --given-up, after the attempt was
// given up, as the launcher gives it up once it has told the user. Exit code 0: a handler took
// it; 1: no application opens it; 3: it was not started.
int main (int argc, char** argv)
{
    const auto givenUp = argc == 3 && juce::String (argv[1]) == "--given-up";

    if (argc != 2 && ! givenUp)
        return 2;

    TonmereSetup::OpenGate gate;

    if (givenUp)
        gate.giveUp();

    switch (TonmereSetup::openWithDefaultHandler (juce::File (juce::CharPointer_UTF8 (argv[argc - 1])), &gate))
    {
        case TonmereSetup::OpenResult::opened:      return 0;
        case TonmereSetup::OpenResult::noHandler:   return 1;
        case TonmereSetup::OpenResult::startFailed: return 3;
    }

    return 2;
}
