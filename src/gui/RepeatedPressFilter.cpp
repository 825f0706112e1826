#include "RepeatedPressFilter.h"

bool RepeatedPressFilter::isNewPress (const juce::Button& button, juce::uint32 nowMs, int intervalMs)
{
    const auto previous = m_lastActivation.find (&button);
    const auto isNew = previous == m_lastActivation.end() || nowMs - previous->second >= (juce::uint32) intervalMs;

    // Every activation extends the gesture, so five fast clicks are one press.
    m_lastActivation[&button] = nowMs;
    return isNew;
}
