#include "MediumCheck.h"

#include <cstdio>

/** The medium check alone, as --check runs it: linked by itself, it shows what the check needs. */
int main (int argc, char* argv[])
{
    if (argc != 2)
        return 2;

    const TonmereSetup::MediumCheck check { juce::File (argv[1]) };
    std::fputs (check.asJson().toRawUTF8(), stdout);
    return check.everyButtonOpens() ? 0 : 1;
}
