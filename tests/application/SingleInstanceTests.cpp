/*
 * Checks the key that stands for an X display: spellings of one display must share a key, and
 * different servers must not. Keys are compared with each other and not with fixed text, so their
 * format may change as long as both properties hold.
 */
#include "SingleInstance.h"

#include <gtest/gtest.h>

TEST (SingleInstance, EverySpellingOfALocalDisplayIsOneDisplay)
{
    struct Case { const char* display; const char* sameAs; };

    const Case cases[] = {
        { ":21.0",        ":21" },
        { ":021",         ":21" },    // read as a decimal number
        { ":0021.0",      ":21" },
        { "unix:021",     ":21" },
        { ":00",          ":0" },
        { "unix:21",      ":21" },
        { "unix:21.3",    ":21" },
        { "unix/:21",     ":21" },
        { "unix/unix:21", ":21" },
        { "",             ":0" },     // the framework's own choice when DISPLAY is empty
        { "otherhost:21.1", "otherhost:21" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SingleInstance::keyForDisplay (c.display), SingleInstance::keyForDisplay (c.sameAs)) << c.display;
}

TEST (SingleInstance, DifferentServersAreDifferentDisplays)
{
    // A network host, "localhost" among them, may be a forwarded display of another machine.
    const char* const displays[] = { ":21", ":2", ":210", "localhost:21", "otherhost:21", "tcp/localhost:21", "garbage%%", "a/b:1" };

    for (const auto* display : displays)
    {
        const auto key = SingleInstance::keyForDisplay (display);
        // The key must hold no slash even when the display does, as "a/b:1" and "tcp/localhost:21"
        // do.
        EXPECT_FALSE (key.containsChar ('/')) << display << " gives " << key;

        for (const auto* other : displays)
        {
            // Comparing pointers is enough to skip the display itself, since both loops walk the
            // same array.
            if (other == display)
                continue;

            EXPECT_NE (key, SingleInstance::keyForDisplay (other)) << display << " and " << other;
        }
    }
}
