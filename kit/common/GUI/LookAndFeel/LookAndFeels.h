#pragma once

#include "DefaultLookAndFeel.h"
#include "RadioButtonLookAndFeel.h"
#include "SliderLookAndFeel.h"

#include <memory>

namespace Tarvel
{

/** The kit's registry of looks: owns them for the run and installs the default one.
    Message thread only. */
class LookAndFeels : public juce::DeletedAtShutdown
{
public:
    /** The registry, created on first use; creating it does not install any look. */
    static LookAndFeels* getInstance();

    /** Makes the kit's default look the framework's default look-and-feel. */
    void initialize();

    /** Returns the framework to its built-in look before deleting the looks, so no widget
        still alive is ever painted with a deleted one. */
    ~LookAndFeels() override;

    std::unique_ptr<DefaultLookAndFeel> m_defaultLookAndFeel;
    std::unique_ptr<SliderLookAndFeel> m_sliderLookAndFeel;
    std::unique_ptr<RadioButtonLookAndFeel> m_radioButtonLookAndFeel;

private:
    LookAndFeels();

    static LookAndFeels* _singletonInstance;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeels)
};

} // namespace Tarvel
