#include "AlertWindowPresenter.h"

#include "LineBreaker.h"

namespace TonmereSetup
{
namespace
{
/** The box takes the keyboard focus before the window it covers hears from the desktop that
    it lost it, so the window keeps no note of where its focus was and, active again, gives it
    to its first control. The note is made here, for the framework to restore from. */
void noteFocusLeavingWindow (juce::Component& focused)
{
    if (auto* peer = focused.getPeer())
        peer->handleFocusLoss();
}

// The framework's alert window sets its text beside an 80-pixel icon column with four
// 10-pixel gaps, and breaks lines only at spaces.
constexpr int iconColumnAndGaps = 80 + 4 * 10;
} // namespace

void AlertWindowPresenter::show (const juce::String& title, const juce::String& message, const juce::String& buttonText)
{
    const juce::Component::SafePointer<juce::Component> focused (juce::Component::getCurrentlyFocusedComponent());

    if (focused != nullptr)
        noteFocusLeavingWindow (*focused);

    juce::AlertWindow::show (optionsFor (title, message, buttonText));

    // However the box was closed, the control that opened it has the focus again.
    if (focused != nullptr && focused->isShowing())
        focused->grabKeyboardFocus();
}

juce::MessageBoxOptions AlertWindowPresenter::optionsFor (const juce::String& title, const juce::String& message,
                                                          const juce::String& buttonText)
{
    const auto messageFont = juce::LookAndFeel::getDefaultLookAndFeel().getAlertWindowMessageFont();
    const auto textWidth = (float) (maximumBoxWidth - iconColumnAndGaps);

    return juce::MessageBoxOptions()
        .withIconType (juce::MessageBoxIconType::WarningIcon)
        .withTitle (title)
        .withMessage (LineBreaker::wrap (message, messageFont, textWidth))
        .withButton (buttonText.isEmpty() ? TRANS ("OK") : buttonText);
}

} // namespace TonmereSetup
