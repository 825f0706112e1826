/*
 * Writes the shipped table of one localisation into a fixture package, shares it and makes the
 * kit's look the framework default until destruction. Texts then come from the shared resources
 * and fonts from the look.
 */
#include "ShippedTableLook.h"

#include "KitSettings.h"

ShippedTableLook::ShippedTableLook (const juce::String& localisation)
    : m_package (juce::StringArray (localisation))
{
    const auto table = localisation + ".lproj/LocalizableStrings.xml";
    m_package.write (table, juce::File (ORLO_PACKAGE_DIR).getChildFile (table).loadFileAsString());
    m_resources = &m_package.share();
    juce::LookAndFeel::setDefaultLookAndFeel (&m_look);
    KitSettings::apply (m_look);
    juce::Typeface::clearTypefaceCache();
}

ShippedTableLook::~ShippedTableLook()
{
    // The look is a member, so the framework must let go of it before it is destroyed.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

juce::String ShippedTableLook::text (const juce::String& key) const
{
    return m_resources->GetLocalizedString (key);
}

juce::Font ShippedTableLook::messageFont()
{
    return m_look.getAlertWindowMessageFont();
}

void ShippedTableLook::RecordingLook::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                                   const juce::Rectangle<int>& textArea, juce::TextLayout& layout)
{
    // Copied, so that tests can read the layout after painting has ended.
    alertLayout = layout;
    DefaultLookAndFeel::drawAlertBox (g, alert, textArea, layout);
}
