#pragma once

#include "FixturePackage.h"
#include "LookAndFeel/DefaultLookAndFeel.h"

/** The kit's look as the framework default while it lives, given what the launcher gives it
    from the shipped table of a localisation. It keeps what the framework's alert
    window last laid out when it was painted. */
class ShippedTableLook
{
public:
    explicit ShippedTableLook (const juce::String& localisation);
    ~ShippedTableLook();

    juce::String text (const juce::String& key) const;
    juce::Font messageFont();
    juce::LookAndFeel& look() { return m_look; }

    /** The last painted alert window's text as the framework laid it out. */
    const juce::TextLayout& alertLayout() const { return m_look.alertLayout; }

private:
    struct RecordingLook : public Tarvel::DefaultLookAndFeel
    {
        void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                           juce::TextLayout&) override;

        juce::TextLayout alertLayout;
    };

    RecordingLook m_look;
    FixturePackage m_package;
    CPLWResource* m_resources = nullptr;
};
