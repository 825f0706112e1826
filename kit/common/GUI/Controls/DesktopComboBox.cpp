/*
 * Space and Alt+Down never reach the base class: they open a closed list and are swallowed while
 * it is open.
 */
#include "DesktopComboBox.h"

namespace Tarvel
{

bool DesktopComboBox::keyPressed (const juce::KeyPress& key)
{
    const auto opens = key == juce::KeyPress::spaceKey
                    || key == juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::altModifier, 0);

    if (! opens)
        return juce::ComboBox::keyPressed (key);

    if (! isPopupActive())
        showPopup();

    return true;
}

} // namespace Tarvel
