#include "Controls/PressRule.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int interval = 400;

Tarvel::PressRule& rule()
{
    return *Tarvel::PressRule::getInstance();
}
} // namespace

// The double-click interval: a double click and fast clicking are one press.
TEST (PressRule, ClicksWithinTheDoubleClickIntervalAreOnePress)
{
    juce::TextButton button ("install"), other ("other");

    EXPECT_TRUE (rule().isNewPress (button, 10000, interval));
    EXPECT_FALSE (rule().isNewPress (button, 10080, interval)) << "a double click";

    // Five fast clicks, 150 ms apart: every click extends the gesture.
    for (juce::uint32 at = 10230; at <= 10680; at += 150)
        EXPECT_FALSE (rule().isNewPress (button, at, interval)) << at;

    EXPECT_TRUE (rule().isNewPress (other, 10700, interval)) << "another button's click is its own";
    EXPECT_TRUE (rule().isNewPress (button, 10680 + interval, interval)) << "a click after the interval";
}

// The desktop's answer: while a press waits for it, the button presses nothing.
TEST (PressRule, APressWhileTheDesktopHasNotAnsweredIsNoPress)
{
    juce::TextButton button ("install"), other ("other");

    ASSERT_TRUE (rule().isNewPress (button, 20000, interval));
    auto answered = rule().awaitAnswer (button);
    EXPECT_TRUE (rule().isAwaitingAnswer (button));
    EXPECT_FALSE (rule().isAwaitingAnswer (other));

    EXPECT_FALSE (rule().isNewPress (button, 21000, interval)) << "pressed again before the answer";
    EXPECT_TRUE (rule().isNewPress (other, 21000, interval)) << "another button waits for nothing";

    answered();
    answered();  // a second call changes nothing
    EXPECT_FALSE (rule().isAwaitingAnswer (button));
    EXPECT_TRUE (rule().isNewPress (button, 22000, interval)) << "pressed again after the answer";

    // Two presses waiting (the second one handed over before the first was answered).
    auto first = rule().awaitAnswer (button);
    auto second = rule().awaitAnswer (button);
    first();
    EXPECT_FALSE (rule().isNewPress (button, 23000, interval));
    second();
    EXPECT_TRUE (rule().isNewPress (button, 24000, interval));
}

// A button that is gone leaves nothing behind, even for an answer that comes after it.
TEST (PressRule, AButtonThatIsGoneLeavesNoTrace)
{
    auto button = std::make_unique<juce::TextButton> ("install");
    ASSERT_TRUE (rule().isNewPress (*button, 30000, interval));
    auto answered = rule().awaitAnswer (*button);
    button.reset();
    answered();

    juce::TextButton later ("later");
    EXPECT_TRUE (rule().isNewPress (later, 30010, interval));
    EXPECT_FALSE (rule().isAwaitingAnswer (later));
}
