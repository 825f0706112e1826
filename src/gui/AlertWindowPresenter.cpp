#include "AlertWindowPresenter.h"

#include "LineBreaker.h"
#include "MainWindowSize.h"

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

// The framework's alert window is its text's width plus an 80-pixel icon column and four
// 10-pixel gaps, and it breaks lines only at spaces.
constexpr int iconColumnAndGaps = 80 + 4 * 10;

/** The widest box: no wider than the launcher's window, frame included, and the framework's
    alert window is never wider than seven tenths of the display that its first, empty bounds
    fall on. */
int widestBox()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect ({}))
        return juce::jmin (MainWindowSize::width, (int) ((float) display->userArea.getWidth() * 0.7f));

    return MainWindowSize::width;
}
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
    const auto textWidth = (float) (widestBox() - iconColumnAndGaps);

    return juce::MessageBoxOptions()
        .withIconType (juce::MessageBoxIconType::WarningIcon)
        .withTitle (title)
        .withMessage (LineBreaker::wrap (message, messageFont, textWidth))
        .withButton (buttonText.isEmpty() ? TRANS ("OK") : buttonText);
}

} // namespace TonmereSetup
