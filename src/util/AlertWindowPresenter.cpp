#include "AlertWindowPresenter.h"

#include <juce_gui_basics/juce_gui_basics.h>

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
} // namespace

void AlertWindowPresenter::show (const juce::String& title, const juce::String& message, const juce::String& buttonText)
{
    const juce::Component::SafePointer<juce::Component> focused (juce::Component::getCurrentlyFocusedComponent());

    if (focused != nullptr)
        noteFocusLeavingWindow (*focused);

    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, title, message, buttonText, nullptr);

    // However the box was closed, the control that opened it has the focus again.
    if (focused != nullptr && focused->isShowing())
        focused->grabKeyboardFocus();
}

} // namespace TonmereSetup
