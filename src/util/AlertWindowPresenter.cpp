#include "AlertWindowPresenter.h"

#include "LineBreaker.h"

namespace TonmereSetup
{

namespace
{
    // The framework's alert window sets its text beside an 80-pixel icon column with four
    // 10-pixel gaps, and breaks lines only at spaces.
    constexpr int iconColumnAndGaps = 80 + 4 * 10;
}

void AlertWindowPresenter::show (const juce::String& title, const juce::String& message, const juce::String& buttonText)
{
    juce::AlertWindow::show (optionsFor (title, message, buttonText));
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
