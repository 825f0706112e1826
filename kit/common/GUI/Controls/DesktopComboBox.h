#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Tarvel
{

/** A combo box that opens from the keys a desktop's combo boxes open from: Space and
    Alt+Down as well as Return. Up and Down still change the choice while it is closed. */
class DesktopComboBox : public juce::ComboBox
{
public:
    using juce::ComboBox::ComboBox;

    bool keyPressed (const juce::KeyPress&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DesktopComboBox)
};

} // namespace Tarvel
