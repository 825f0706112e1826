#pragma once

#include "Controls/ButtonFontSource.h"
#include "Controls/DesktopComboBox.h"
#include "InstallerCatalogue.h"
#include "LaunchEnvironment.h"
#include "PanelIcon.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

namespace TonmereSetup
{
class SetupFileUtil;
}

/** The setup panel: the icon, the product selector with its caption, and a column of install
    buttons and the quit button. Choosing a product shows only the buttons that concern it. */
class MainLayerComponent : public juce::Component,
                           public juce::Button::Listener,
                           public juce::ComboBox::Listener
{
public:
    /** A text button whose font follows the language of its look's texts. */
    class FontSettableTextButton : public juce::TextButton,
                                   public Tarvel::ButtonFontSource
    {
    public:
        explicit FontSettableTextButton (const juce::String& name);

        /** Computed afresh at every call: 13.6 px Japanese face or 14.96 px Helvetica for 32 px. */
        juce::Font getFont() const override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FontSettableTextButton)
    };

    /** Finds the installers beside the running launcher and shows its boxes as alert windows. */
    MainLayerComponent();
    /** Finds and opens installers through the given environment. */
    explicit MainLayerComponent (TonmereSetup::LaunchEnvironment environment);
    ~MainLayerComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

private:
    void buildButtons();
    void buildProductSelector();
    void buildCaption();
    void setKeyboardOrder();
    void applyTableTexts();
    void showButtonsForProduct (int selectedIndex);
    FontSettableTextButton* makeButton (const juce::String& name, const juce::String& text, int connectedEdges);
    /** Calls function for each install button with its catalogue entry, in slot order. */
    void forEachInstallButton (const std::function<void (FontSettableTextButton&,
                                                         const TonmereSetup::InstallerCatalogue::Entry&)>& function) const;
    /** Runs the procedure for a press of the button, when the kit's press rule counts it as one. */
    void launch (juce::Button& button, void (TonmereSetup::SetupFileUtil::*procedure)() const);
    /** The environment, with each package handed to the desktop waiting, in the press rule, as
        the answer to the press that handed it over. */
    TonmereSetup::LaunchEnvironment answeringPresses (TonmereSetup::LaunchEnvironment environment);

    FontSettableTextButton& installButton (TonmereSetup::InstallerCatalogue::Installer installer) const;

    std::unique_ptr<TonmereSetup::SetupFileUtil> m_setupFileUtil;
    /** One per installer, held by it: a button cannot lack its catalogue row, nor a row its button. */
    std::array<std::unique_ptr<FontSettableTextButton>, TonmereSetup::InstallerCatalogue::numInstallers> m_installButtons;
    std::unique_ptr<FontSettableTextButton> m_quitButton;
    std::unique_ptr<Tarvel::DesktopComboBox> m_productComboBox;
    std::unique_ptr<juce::Label> m_productLabel;
    PanelIcon m_icon;
    /** The button pressed last, whose procedure runs now or waits for the box it put up. */
    juce::Component::SafePointer<juce::Button> m_pressed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainLayerComponent)
};
