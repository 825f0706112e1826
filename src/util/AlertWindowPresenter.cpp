#include "AlertWindowPresenter.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TonmereSetup
{

void AlertWindowPresenter::show (const juce::String& title, const juce::String& message, const juce::String& buttonText)
{
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, title, message, buttonText, nullptr);
}

} // namespace TonmereSetup
