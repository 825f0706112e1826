/*
 * Checks which of six colours a control state selects and what alpha it is drawn with. Each test
 * applies a set to a recording context and compares the colour left current there, so nothing has
 * to be painted. One overload takes the whole state as flags, the other reads part of it from a
 * component.
 */
#include "LookAndFeel/ControlColourSet.h"
#include "PixelChecks.h"
#include "RecordingContext.h"

#include <gtest/gtest.h>

using PixelChecks::colourIs;

namespace
{
// Each colour has an alpha of its own, to show that the state's alpha replaces it.
Tarvel::ControlColourSet makeSet()
{
    // The last digit tells which entry was picked. Entry 3, 0x30000003, must come out as
    // 0xff000003 when enabled: its own 0x30 is dropped.
    return { 0x10000001, 0x20000002, 0x30000003, 0x40000004, 0x50000005, 0x60000006 };
}

juce::Colour colourAfter (const std::function<void (juce::Graphics&)>& apply)
{
    RecordingContext context (PixelChecks::canvas (1, 1));
    juce::Graphics g (context);
    apply (g);
    return context.getCurrentColour();
}
}

TEST (ControlColourSet, PicksTheColourForEveryState)
{
    struct Case { bool on, down, over, enabled; juce::uint32 expected; };

    // The first two disabled rows set down and over to show that neither counts then: off gives
    // entry 1 and on gives entry 4, both at alpha 0xa8.
    const Case cases[] =
    {
        { false, false, false, true,  0xff000001 },
        { false, false, true,  true,  0xff000002 },
        { false, true,  false, true,  0xff000003 },
        { false, true,  true,  true,  0xff000003 },   // pressed wins over hovered
        { true,  false, false, true,  0xff000004 },
        { true,  false, true,  true,  0xff000005 },
        { true,  true,  true,  true,  0xff000006 },
        { false, true,  true,  false, 0xa8000001 },   // disabled: the normal colour, faded
        { true,  true,  true,  false, 0xa8000004 },
        { true,  false, false, false, 0xa8000004 }
    };

    const auto set = makeSet();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "on " << c.on << ", down " << c.down
                                         << ", over " << c.over << ", enabled " << c.enabled);
        const auto colour = colourAfter ([&] (juce::Graphics& g) { set.apply (c.on, c.down, c.over, c.enabled, g, 1.0f); });
        EXPECT_TRUE (colourIs (colour, juce::Colour (c.expected)));
    }
}

TEST (ControlColourSet, ReadsTheStateFromTheComponent)
{
    struct Case { bool on, enabled; juce::uint32 expected; };

    const Case cases[] =
    {
        { false, true,  0xff000001 },
        { true,  true,  0xff000004 },
        { false, false, 0xa8000001 },
        { true,  false, 0xa8000004 }
    };

    const auto set = makeSet();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "on " << c.on << ", enabled " << c.enabled);
        // A fresh component is neither hovered nor pressed, so only entries 1 and 4 can be
        // expected here.
        juce::Component component;
        component.setEnabled (c.enabled);

        const auto colour = colourAfter ([&] (juce::Graphics& g) { set.apply (c.on, &component, g, 1.0f); });
        EXPECT_TRUE (colourIs (colour, juce::Colour (c.expected)));
    }
}
