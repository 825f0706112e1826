#include "MainLayerComponent.h"

#include "AlertWindowPresenter.h"
#include "BinaryData.h"
#include "CPLWResource.h"
#include "Controls/PressRule.h"
#include "InstallerCatalogue.h"
#include "LookAndFeel/DefaultLookAndFeel.h"
#include "SetupFileUtil.h"
#include "TableTypeface.h"

using TonmereSetup::InstallerCatalogue;

namespace
{
const juce::Colour panelColour (0xFF333333);
const juce::Colour buttonColour (0xFF1A1A1A);
const juce::Colour buttonTextOnColour (0xFF5AC4F1);
const juce::Rectangle<int> iconArea (20, 21, 140, 140);

constexpr int allEdges = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                       | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom;
constexpr int allEdgesButRight = allEdges & ~juce::Button::ConnectedOnRight;

/** How each install button is made; one row per installer, in the catalogue's order. */
struct InstallButtonStyle
{
    InstallerCatalogue::Installer installer;
    /** The component's name, which window tests and the desktop see. */
    const char* componentName;
    /** Shown until the string table's text replaces it. */
    const char* defaultText;
    int connectedEdges;
};

constexpr std::array<InstallButtonStyle, InstallerCatalogue::numInstallers> installButtonStyles { {
    { InstallerCatalogue::tonmere,                "Tonmere Install",               "Install Tonmere",                  allEdges },
    { InstallerCatalogue::tonmereRecordingStudio, "Install Selka",                 "Install Tonmere Recording Studio", allEdgesButRight },
    { InstallerCatalogue::tessalDriver,           "install tessal driver",         "Install Tessal Driver",            allEdges },
    { InstallerCatalogue::tessal5RDriver,         "Install Tessal5R driver",       "Install Tessal-5R Driver",         allEdges },
    { InstallerCatalogue::tessal5RSettingTool,    "Install Tessal5R setting tool", "Install Tessal-5R Control Panel",  allEdges },
    { InstallerCatalogue::vio1Driver,             "Install Vio I driver",          "Install Vio I Driver",             allEdges },
} };

constexpr bool coversEveryInstallerInOrder (const std::array<InstallButtonStyle, InstallerCatalogue::numInstallers>& styles)
{
    for (size_t i = 0; i < styles.size(); ++i)
        if (styles[i].installer != (InstallerCatalogue::Installer) i || styles[i].componentName == nullptr)
            return false;

    return true;
}

// A row left out leaves an empty one in its place, which this refuses at compile time.
static_assert (coversEveryInstallerInOrder (installButtonStyles), "every installer needs its button style, in the catalogue's order");

constexpr float japaneseHeightFactor = 0.425f;
constexpr float westernHeightFactor = 0.425f * 1.1f;

juce::String tableText (const char* key)
{
    return CPLWSingleton<CPLWResource>::sm_pInstance->GetLocalizedString (key);
}

juce::String translated (const char* text)
{
    return juce::LocalisedStrings::translateWithCurrentMappings (text);
}

/** The running launcher's world, its boxes shown as alert windows. */
TonmereSetup::LaunchEnvironment desktopEnvironment()
{
    TonmereSetup::LaunchEnvironment environment;
    environment.messageBoxes = std::make_shared<TonmereSetup::AlertWindowPresenter>();
    return environment;
}

} // namespace

//==============================================================================
MainLayerComponent::FontSettableTextButton::FontSettableTextButton (const juce::String& name)
    : juce::TextButton (name, {})
{
}

juce::Font MainLayerComponent::FontSettableTextButton::getFont() const
{
    const auto japanese = TableTypeface::isJapanese (Tarvel::DefaultLookAndFeel::languageOf (*this));
    return juce::Font (TableTypeface::nameFor (japanese),
                       (float) getHeight() * (japanese ? japaneseHeightFactor : westernHeightFactor),
                       juce::Font::plain);
}

//==============================================================================
MainLayerComponent::MainLayerComponent()
    : MainLayerComponent (desktopEnvironment())
{
}

MainLayerComponent::MainLayerComponent (TonmereSetup::LaunchEnvironment environment)
    : m_icon (BinaryData::icon_256x256_png, (size_t) BinaryData::icon_256x256_pngSize)
{
    buildButtons();
    buildProductSelector();
    buildCaption();
    setKeyboardOrder();
    applyTableTexts();
    setSize (700, 340);

    // Searching the medium comes last, while the window is still being built.
    m_setupFileUtil = std::make_unique<TonmereSetup::SetupFileUtil> (answeringPresses (std::move (environment)));
}

TonmereSetup::LaunchEnvironment MainLayerComponent::answeringPresses (TonmereSetup::LaunchEnvironment environment)
{
    // A procedure hands its package over within its press, or once the box it put up is
    // closed; the box holds all other input until then, so the package belongs to the last press.
    environment.openPackage = [this, open = std::move (environment.openPackage)] (const juce::File& package,
                                                                                 std::function<void (TonmereSetup::OpenResult)> whenDone)
    {
        std::function<void()> answered = [] {};

        if (m_pressed != nullptr)
            answered = Tarvel::PressRule::getInstance()->awaitAnswer (*m_pressed);

        open (package, [answered, whenDone = std::move (whenDone)] (TonmereSetup::OpenResult result)
        {
            answered();
            whenDone (result);
        });
    };

    return environment;
}

MainLayerComponent::~MainLayerComponent()
{
    for (auto& button : m_installButtons)
        button.reset();

    m_quitButton.reset();
    m_productComboBox.reset();
    m_productLabel.reset();
    m_setupFileUtil.reset();
}

MainLayerComponent::FontSettableTextButton* MainLayerComponent::makeButton (const juce::String& name,
                                                                           const juce::String& text,
                                                                           int connectedEdges)
{
    auto* button = new FontSettableTextButton (name);
    addAndMakeVisible (button);
    button->setButtonText (text);
    button->setConnectedEdges (connectedEdges);
    button->addListener (this);
    button->setColour (juce::TextButton::buttonColourId, buttonColour);
    button->setColour (juce::TextButton::buttonOnColourId, buttonColour);
    button->setColour (juce::TextButton::textColourOnId, buttonTextOnColour);
    return button;
}

void MainLayerComponent::buildButtons()
{
    for (const auto& style : installButtonStyles)
        m_installButtons[(size_t) style.installer].reset (makeButton (style.componentName, translated (style.defaultText),
                                                                      style.connectedEdges));

    m_quitButton.reset (makeButton ("quit", translated ("Quit"), allEdges));
    installButton (InstallerCatalogue::tonmereRecordingStudio).setColour (juce::TextButton::textColourOffId, juce::Colours::black);

    // The blank placeholder draws as empty panel; keyboard focus on it would show an outline
    // around nothing, and a screen reader would find a nameless button that does nothing.
    auto& placeholder = installButton (InstallerCatalogue::tessal5RDriver);
    placeholder.setWantsKeyboardFocus (false);
    placeholder.setAccessible (false);
}

MainLayerComponent::FontSettableTextButton& MainLayerComponent::installButton (InstallerCatalogue::Installer installer) const
{
    return *m_installButtons[(size_t) installer];
}

void MainLayerComponent::setKeyboardOrder()
{
    // As in any dialog: the selector first, then the buttons top to bottom; a blank has no place.
    std::vector<juce::Component*> widgets { m_productComboBox.get() };

    forEachInstallButton ([&] (FontSettableTextButton& button, const InstallerCatalogue::Entry& entry)
    {
        if (entry.ships())
            widgets.push_back (&button);
    });

    widgets.push_back (m_quitButton.get());
    int order = 1;

    for (auto* widget : widgets)
    {
        widget->setExplicitFocusOrder (order++);
        widget->setHasFocusOutline (true);
    }
}

void MainLayerComponent::buildProductSelector()
{
    m_productComboBox = std::make_unique<Tarvel::DesktopComboBox> ("device combo box");
    addAndMakeVisible (*m_productComboBox);
    m_productComboBox->setEditableText (false);
    m_productComboBox->setJustificationType (juce::Justification::centredLeft);
    m_productComboBox->setTextWhenNothingSelected (translated ("Select a product"));
    m_productComboBox->setTextWhenNoChoicesAvailable (translated ("(no choices)"));

    int itemId = 1;
    for (auto* product : InstallerCatalogue::productNames())
        m_productComboBox->addItem (translated (product), itemId++);

    m_productComboBox->addItem (translated ("All"), itemId);

    m_productComboBox->addListener (this);
}

void MainLayerComponent::buildCaption()
{
    m_productLabel = std::make_unique<juce::Label> ("combo box label", translated ("Your Product :"));
    addAndMakeVisible (*m_productLabel);
    m_productLabel->setFont (juce::Font (13.0f, juce::Font::plain));
    m_productLabel->setJustificationType (juce::Justification::centredLeft);
    m_productLabel->setEditable (false, false, false);
    m_productLabel->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    m_productLabel->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    // Attached, the caption names the selector for screen readers; its place stays the panel's.
    m_productLabel->attachToComponent (m_productComboBox.get(), false);
}

void MainLayerComponent::applyTableTexts()
{
    forEachInstallButton ([] (FontSettableTextButton& button, const InstallerCatalogue::Entry& entry)
    {
        if (entry.captionKey != nullptr)
            button.setButtonText (tableText (entry.captionKey));
    });

    auto& placeholder = installButton (InstallerCatalogue::tessal5RDriver);
    placeholder.setColour (juce::TextButton::buttonColourId, panelColour);
    placeholder.setColour (juce::TextButton::buttonOnColourId, panelColour);
    placeholder.setButtonText ("  ");
    m_productLabel->setText (tableText ("Setup_YourProduct"), juce::dontSendNotification);
    m_productComboBox->setTextWhenNothingSelected (tableText ("Setup_SelectProduct"));
    m_quitButton->setButtonText (tableText ("Menu_Item_Exit"));
}

void MainLayerComponent::forEachInstallButton (const std::function<void (FontSettableTextButton&,
                                                                         const InstallerCatalogue::Entry&)>& function) const
{
    // In the catalogue's order, which is that of the slots.
    for (size_t i = 0; i < m_installButtons.size(); ++i)
        function (*m_installButtons[i], InstallerCatalogue::entries()[i]);
}

//==============================================================================
void MainLayerComponent::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
    g.setColour (juce::Colours::black);
    m_icon.draw (g, iconArea);
}

void MainLayerComponent::resized()
{
    // Fixed slots: a hidden button leaves its slot empty.
    const auto slot = [] (int index) { return juce::Rectangle<int> (180, 33 + 40 * index, 300, 32); };

    int index = 0;
    forEachInstallButton ([&] (FontSettableTextButton& button, const InstallerCatalogue::Entry&) { button.setBounds (slot (index++)); });
    m_quitButton->setBounds (slot (index));
    // The selector first: moving it moves its attached caption, which is then put in place.
    m_productComboBox->setBounds (20, 240, 132, 24);
    m_productLabel->setBounds (20, 216, 140, 16);
}

//==============================================================================
void MainLayerComponent::comboBoxChanged (juce::ComboBox* box)
{
    if (box == m_productComboBox.get())
        showButtonsForProduct (box->getSelectedItemIndex());
}

void MainLayerComponent::showButtonsForProduct (int selectedIndex)
{
    forEachInstallButton ([selectedIndex] (FontSettableTextButton& button, const InstallerCatalogue::Entry& entry)
    {
        button.setVisible (entry.isShownFor (selectedIndex));
    });
}

void MainLayerComponent::buttonClicked (juce::Button* button)
{
    if (button == m_quitButton.get())
    {
        juce::JUCEApplication::quit();
        return;
    }

    forEachInstallButton ([this, button] (FontSettableTextButton& installButton, const InstallerCatalogue::Entry& entry)
    {
        if (&installButton == button)
            launch (installButton, entry.launch);
    });
}

void MainLayerComponent::launch (juce::Button& button, void (TonmereSetup::SetupFileUtil::*procedure)() const)
{
    // One press, one installer: a double click, fast clicking, or a press while the desktop
    // has not answered for the last one is no new press (the kit's rule, Tarvel::PressRule).
    // Two installers of one driver at once is what a launcher must never cause.
    if (! Tarvel::PressRule::getInstance()->isNewPress (button))
        return;

    m_pressed = &button;
    (m_setupFileUtil.get()->*procedure)();
}
