#include "OpenWithDefaultHandler.h"

// Opens argv[1] with the desktop's default handler in a process of its own, so that a test
// can give it a desktop configuration of its own: exit code 0 when a handler accepted it.
int main (int argc, char** argv)
{
    if (argc != 2)
        return 2;

    return TonmereSetup::openWithDefaultHandler (juce::File (juce::CharPointer_UTF8 (argv[1]))) ? 0 : 1;
}
