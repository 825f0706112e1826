#pragma once

#include "DefaultLookAndFeel.h"

#include <map>

namespace Tarvel
{

/** A look for combo boxes that need their own style, with a class-wide index of instances.
    Combo boxes of the default look are drawn by DefaultLookAndFeel itself. */
class ComboBoxLookAndFeel : public DefaultLookAndFeel
{
public:
    ComboBoxLookAndFeel();
    ~ComboBoxLookAndFeel() override;

    /** Instances by key; the entries do not own the looks they point to. */
    static std::map<float, ComboBoxLookAndFeel*> m_instances;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBoxLookAndFeel)
};

} // namespace Tarvel
