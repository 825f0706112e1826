#include "LookAndFeels.h"

#include "TypefaceResolver.h"

namespace Tarvel
{

LookAndFeels* LookAndFeels::_singletonInstance = nullptr;

LookAndFeels* LookAndFeels::getInstance()
{
    if (_singletonInstance == nullptr)
    {
        // The font configuration loads while the framework's desktop asks the system for its theme.
        TypefaceResolver::loadConfigurationAhead();

        // Deleted-at-shutdown objects go in reverse order of creation: with the framework's
        // desktop made first, it still exists when the registry resets the default look.
        juce::Desktop::getInstance();
        _singletonInstance = new LookAndFeels();
    }

    return _singletonInstance;
}

LookAndFeels::LookAndFeels()
    : m_defaultLookAndFeel (std::make_unique<DefaultLookAndFeel>()),
      m_sliderLookAndFeel (std::make_unique<SliderLookAndFeel>()),
      m_radioButtonLookAndFeel (std::make_unique<RadioButtonLookAndFeel>())
{
}

LookAndFeels::~LookAndFeels()
{
    // Widgets still alive fall back to the framework's look, never to a deleted one.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    // Explicitly, because members would go in reverse order.
    m_defaultLookAndFeel.reset();
    m_sliderLookAndFeel.reset();
    m_radioButtonLookAndFeel.reset();
}

void LookAndFeels::initialize()
{
    juce::LookAndFeel::setDefaultLookAndFeel (m_defaultLookAndFeel.get());
}

} // namespace Tarvel
