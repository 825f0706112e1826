/*
 * Drives the installer panel through its real child components and checks their slots, captions,
 * visibility after a product choice, the package each press hands over, the button font and the
 * painted pixels. The fixture supplies the string table, the medium's folder, the message boxes
 * and the opener, and records what the panel does with them. The panel is built on first use and
 * kept until it is reset, so what it reads while being built must be in place before a test first
 * asks for a component. Clicks arrive through the message loop, so a test runs the loop after a
 * press before it reads the records.
 */
#include "BinaryData.h"
#include "FixturePackage.h"
#include "InstallerCatalogue.h"
#include "JucePrinters.h"
#include "KitSettings.h"
#include "LookAndFeel/DefaultLookAndFeel.h"
#include "MainLayerComponent.h"
#include "MediumCheck.h"
#include "RecordingPresenter.h"
#include "SetupFileUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace
{
// The texts differ from the component names and from one another, so a caption or a box filled
// from the wrong key shows up as a mismatch.
const char* const englishTable = R"(
    <Common_Language Text="en"/>
    <Setup_YourProduct Text="Your product:"/>
    <Setup_SelectProduct Text="Pick one"/>
    <Setup_InstallSelka Text="Studio"/>
    <Setup_InstallTessal Text="Driver"/>
    <Setup_InstallTessal5RCntlPanel Text="Panel"/>
    <Setup_InstallVioIDriver Text="Vio"/>
    <Menu_Item_Exit Text="Leave"/>
    <Common_ErrorDialogTitle Text="Error"/>
    <Common_ConfirmationDialogTitle Text="Confirm"/>
    <Button_Close Text="Close"/>
    <Button_Ok Text="OK"/>
    <Setup_LatestOSVersion Text="latest"/>
    <Setup_TonmereInstallerNotFound Text="no Tonmere"/>
    <Setup_TessalInstallerNotFound Text="no driver"/>
    <Setup_Tessal5RSettingToolInstallerNotFound Text="no panel"/>
    <Setup_TonmereRecordingStudioInstallerNotFound Text="no studio"/>
    <Setup_Vio1DriverInstallerNotFound Text="no Vio"/>)";  // no "Setup_InstallTonmere" on purpose

/** A panel built on a string table and a medium of the test's own, drawn with the kit's
    look; boxes and opened packages are recorded instead of shown and started. */
class PanelTest : public ::testing::Test
{
protected:
    // No panel is built here, so a test can still change the table, the medium or the answering
    // mode before its first lookup.
    void SetUp() override
    {
        useTable (englishTable);
        juce::LookAndFeel::setDefaultLookAndFeel (&m_look);
    }

    // The panel goes first, while its look and medium still exist. The look is a member of the
    // fixture, so the framework must let go of it before the fixture is destroyed.
    void TearDown() override
    {
        m_panel.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        m_medium.deleteRecursively();
    }

    // Writes and shares a new table, then applies the kit's settings to the look again. A panel
    // that already exists is not rebuilt, so a test that changes the table midway resets m_panel
    // as well.
    void useTable (const juce::String& entries)
    {
        m_package.writeTable (entries);
        m_package.share();
        KitSettings::apply (m_look);
    }

    // Returns the same panel until m_panel is reset. child() and button() go through here, so a
    // mere lookup builds the panel from the table and medium as they stand at that moment.
    MainLayerComponent& panel()
    {
        if (m_panel == nullptr)
        {
            TonmereSetup::LaunchEnvironment environment;
            environment.baseDirectory = m_medium;
            // The medium's own layout: its macOS packages, opened as macOS opens them.
            environment.system = TonmereSetup::PackageSystem::macOS();
            environment.messageBoxes = m_boxes;
            // Captures the fixture, which outlives the panel. m_answerLater is read at each call,
            // so a test may switch it after the panel was built.
            environment.openPackage = [this] (const juce::File& package, std::function<void (TonmereSetup::OpenResult)> whenDone)
            {
                // Recorded before any answer is given, so m_opened counts hand-overs and not
                // answers.
                m_opened.add (package);

                if (m_answerLater)
                    m_unanswered.push_back (std::move (whenDone));
                else
                    whenDone (TonmereSetup::OpenResult::opened);
            };
            m_panel = std::make_unique<MainLayerComponent> (std::move (environment));
            // The origin 5, 1 does not enter the bounds the tests compare, because a component's
            // bounds are relative to its parent.
            m_panel->setBounds (5, 1, 496, 336);
        }

        return *m_panel;
    }

    // Searches the direct children by component name. A child with the right name but another type
    // is passed over. A failed search throws, which ends the test as a failure, so callers can use
    // the reference without a null check.
    template <typename ComponentType>
    ComponentType& child (const juce::String& name)
    {
        for (auto* c : panel().getChildren())
            if (c->getName() == name)
                if (auto* typed = dynamic_cast<ComponentType*> (c))
                    return *typed;

        throw std::runtime_error (("no child named " + name).toStdString());
    }

    juce::TextButton& button (const juce::String& name) { return child<juce::TextButton> (name); }

    // Creates the missing folders on the way. The content is the same for every package, so tests
    // tell packages apart by their paths.
    juce::File addToMedium (const juce::String& path)
    {
        const auto file = m_medium.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("package");
        return file;
    }

    FixturePackage m_package;
    Tarvel::DefaultLookAndFeel m_look;
    // createTempFile picks an unused name without creating anything, so the empty medium is a
    // folder that does not exist until a test adds a package.
    juce::File m_medium { juce::File::createTempFile ("orlo-panel-medium") };
    // Shared with the panel's environment, so the boxes stay readable here after the panel is
    // reset.
    std::shared_ptr<RecordingPresenter> m_boxes = std::make_shared<RecordingPresenter>();
    juce::Array<juce::File> m_opened;
    /** Whether the desktop keeps its answers, in m_unanswered, until the test gives them. */
    bool m_answerLater = false;
    // One callback for each hand-over made while m_answerLater is set, oldest first. Calling one
    // is the desktop's answer.
    std::vector<std::function<void (TonmereSetup::OpenResult)>> m_unanswered;
    // Declared last and therefore destroyed first, before the members that its opener callback
    // refers to.
    std::unique_ptr<MainLayerComponent> m_panel;
};

// These are component names, not captions: lookups by them work whatever the table says.
const char* const tonmere = "Tonmere Install";
const char* const tessalDriver = "install tessal driver";
const char* const quit = "quit";
const char* const tessal5RTool = "Install Tessal5R setting tool";
// This button has a slot and a caption of two spaces but no package: a press on it neither opens
// nor reports anything.
const char* const placeholder = "Install Tessal5R driver";
const char* const vioIDriver = "Install Vio I driver";
const char* const selka = "Install Selka";
} // namespace

TEST_F (PanelTest, WidgetsSitInTheirFixedSlots)
{
    struct Case { const char* name; juce::Rectangle<int> bounds; };
    // The buttons step down by 40 and are 32 high, which leaves gaps of 8: the first is at y = 33
    // and the seventh at 33 + 6 * 40 = 273.
    const Case cases[] = {
        { tonmere,           { 180, 33, 300, 32 } },
        { selka,             { 180, 73, 300, 32 } },
        { tessalDriver,      { 180, 113, 300, 32 } },
        { placeholder,       { 180, 153, 300, 32 } },
        { tessal5RTool,      { 180, 193, 300, 32 } },
        { vioIDriver,        { 180, 233, 300, 32 } },
        { quit,              { 180, 273, 300, 32 } },
        { "combo box label", { 20, 216, 140, 16 } },
        { "device combo box", { 20, 240, 132, 24 } },
    };

    // Asking for the base class lets one lookup serve buttons, label and combo box alike.
    for (const auto& c : cases)
        EXPECT_EQ (child<juce::Component> (c.name).getBounds(), c.bounds) << c.name;
}

TEST_F (PanelTest, TextsComeFromTheTableAndAMissingKeyLeavesThemEmpty)
{
    struct Case { const char* name; const char* text; };
    const Case cases[] = {
        { tonmere,      "" },  // its key is missing: no fallback to the built-in text
        { selka,        "Studio" },
        { tessalDriver, "Driver" },
        { placeholder,  "  " },
        { tessal5RTool, "Panel" },
        { vioIDriver,   "Vio" },
        { quit,         "Leave" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (button (c.name).getButtonText(), c.text) << c.name;

    EXPECT_EQ (child<juce::Label> ("combo box label").getText(), "Your product:");
    auto& box = child<juce::ComboBox> ("device combo box");
    EXPECT_EQ (box.getTextWhenNothingSelected(), "Pick one");
    EXPECT_EQ (box.getSelectedItemIndex(), -1);

    // Name and id are joined so that one comparison covers order, names and ids. An id is one more
    // than its index, since JUCE keeps id 0 for no selection: Tessal-50 has index 2 and id 3.
    juce::StringArray products;
    for (int i = 0; i < box.getNumItems(); ++i)
        products.add (box.getItemText (i) + "=" + juce::String (box.getItemId (i)));
    EXPECT_EQ (products, juce::StringArray ({ "Vio I=1", "Tessal-5R=2", "Tessal-50=3", "Tessal-50m=4", "Tessal-5=5", "All=6" }));
}

TEST_F (PanelTest, ChoosingAProductShowsOnlyItsButtons)
{
    // Columns: recording studio, Tessal driver, placeholder, Tessal-5R tool, Vio I driver.
    struct Case { int index; bool selka, tessalDriver, placeholder, tessal5RTool, vioIDriver; };
    // Choices are given by index, not by id, and -1 clears the selection, which must show the same
    // buttons as All.
    const Case cases[] = {
        { 0,  true,  false, false, false, true  },  // Vio I
        { 1,  true,  false, true,  true,  false },  // Tessal-5R
        { 2,  false, true,  false, false, false },  // Tessal-50
        { 3,  false, true,  false, false, false },  // Tessal-50m
        { 4,  false, true,  false, false, false },  // Tessal-5
        { 5,  true,  true,  true,  true,  true  },  // All
        { -1, true,  true,  true,  true,  true  },  // nothing chosen
    };

    auto& box = child<juce::ComboBox> ("device combo box");

    for (const auto& c : cases)
    {
        // From a state where the previous choice hid buttons, the new one sets them all.
        box.setSelectedItemIndex (2, juce::dontSendNotification);
        // The selection is set without notification, so the test calls the listener itself and the
        // buttons change at once, without the message loop. Index 2 hides every product button in
        // the table but the Tessal driver.
        panel().comboBoxChanged (&box);
        box.setSelectedItemIndex (c.index, juce::dontSendNotification);
        panel().comboBoxChanged (&box);

        EXPECT_EQ (button (selka).isVisible(), c.selka) << c.index;
        EXPECT_EQ (button (tessalDriver).isVisible(), c.tessalDriver) << c.index;
        EXPECT_EQ (button (placeholder).isVisible(), c.placeholder) << c.index;
        EXPECT_EQ (button (tessal5RTool).isVisible(), c.tessal5RTool) << c.index;
        EXPECT_EQ (button (vioIDriver).isVisible(), c.vioIDriver) << c.index;
        // These two do not depend on the product and stay visible for each choice, nothing chosen
        // included.
        EXPECT_TRUE (button (tonmere).isVisible() && button (quit).isVisible()) << c.index;
    }

    juce::ComboBox other;
    box.setSelectedItemIndex (2, juce::dontSendNotification);
    panel().comboBoxChanged (&box);
    panel().comboBoxChanged (&other);  // another box changes nothing
    // The other box has nothing selected. Had the panel taken it for the product box, every button
    // would be visible again, this one too.
    EXPECT_FALSE (button (selka).isVisible());
}

TEST_F (PanelTest, EachButtonOpensItsOwnPackageOrReportsItMissing)
{
    // First an empty medium, then one that holds every package: each button must open its own.
    const ShownBox confirmation { "Confirm", "latest", "OK" };
    // found lists the boxes expected when the packages are present, missing those on the empty
    // medium. A null package marks a button that opens nothing.
    struct Case { const char* name; const char* package; std::vector<ShownBox> found, missing; };
    // The driver's confirmation appears in both passes: alone when the package is there, and
    // followed by the error when it is not.
    const Case cases[] = {
        { tonmere,      "Tonmere_4_1_0/Tonmere 4.pkg",                        {}, { { "Error", "no Tonmere", "Close" } } },
        { selka,        "TonmereRecordingStudio_2_0_0/Tonmere Recording Studio.pkg", {}, { { "Error", "no studio", "Close" } } },
        { tessalDriver, "ORLO_TESSAL_DRIVER_1_0_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg",
          { confirmation }, { confirmation, { "Error", "no driver", "Close" } } },
        { tessal5RTool, "ORLO_TESSAL5R/Tessal-5R Setting Tool.pkg",           {}, { { "Error", "no panel", "Close" } } },
        { vioIDriver,   "ORLO_Vio1_Driver_1_2_3/OrloExAudioDriver.pkg",       {}, { { "Error", "no Vio", "Close" } } },
        { placeholder,  nullptr,                                              {}, {} },
    };

    // The empty pass has to come first, because the packages added for the second pass stay on the
    // medium.
    for (const auto packagesPresent : { false, true })
    {
        // The panel looks for the installers' folders when it is built.
        m_panel.reset();

        // A loop of its own, so that all packages exist before the first lookup below builds the
        // panel.
        for (const auto& c : cases)
            if (packagesPresent && c.package != nullptr)
                addToMedium (c.package);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + (packagesPresent ? ", every package present" : ", empty medium"));
            // Cleared before each press, so that the boxes and packages compared below belong to
            // this button alone.
            m_opened.clear();
            m_boxes->shown.clear();
            button (c.name).triggerClick();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);  // clicks arrive asynchronously

            const auto opens = packagesPresent && c.package != nullptr;
            // The whole list is compared, so opening a neighbour's package, or a second one
            // besides the right one, fails as well.
            EXPECT_EQ (m_opened, opens ? juce::Array<juce::File> { m_medium.getChildFile (c.package) } : juce::Array<juce::File>());
            EXPECT_EQ (m_boxes->shown, packagesPresent ? c.found : c.missing);
        }
    }
}

// One press, one installer: until the desktop has answered, a further press of the button
// (after the double-click interval) hands nothing over; after the answer it does again. The
// driver's package is handed over once its confirmation is closed, and that is still the press.
TEST_F (PanelTest, APressWhileTheDesktopHasNotAnsweredOpensNothing)
{
    // Three presses are made, but the boxes of two are expected: the middle press must be dropped
    // before it shows even a confirmation.
    struct Case { const char* name; const char* package; std::vector<ShownBox> boxesOfTwoPresses; };
    const ShownBox confirmation { "Confirm", "latest", "OK" };
    const Case cases[] = {
        { tonmere,      "Tonmere_4_1_0/Tonmere 4.pkg", {} },
        { tessalDriver, "ORLO_TESSAL_DRIVER_1_0_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg",
          { confirmation, confirmation } },
    };
    // With both switches on, boxes stay open and answers are held back, so the test decides when
    // each confirmation closes and when the desktop replies.
    m_answerLater = true;
    m_boxes->leavesBoxesOpen = true;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto package = addToMedium (c.package);
        // A fresh panel also forgets the previous case, whose last press was never answered.
        m_panel.reset();
        m_opened.clear();
        m_unanswered.clear();
        m_boxes->shown.clear();

        // A press, then its confirmation, if any, closed after a while.
        const auto press = [&] (int waitMs)
        {
            // A copy from before the click, so that the check below notices a package handed over
            // while the confirmation is still open.
            const auto handedOver = m_opened;
            button (c.name).triggerClick();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (waitMs);  // clicks arrive asynchronously
            EXPECT_TRUE (m_boxes->open.empty() || m_opened == handedOver) << "handed over before the confirmation was closed";
            // The callers read m_opened straight after this, without running the loop again, so a
            // confirmed package must be handed over while its box is being closed.
            m_boxes->closeOpenBoxes();
        };
        // Waiting 100 ms beyond the double-click time shows that the second press is refused for
        // want of an answer, not for coming too soon after the first.
        const auto afterTheInterval = juce::MouseEvent::getDoubleClickTimeout() + 100;

        press (afterTheInterval);
        // These two stop the test on failure, because front() on an empty list further down would
        // be undefined.
        ASSERT_EQ (m_opened, juce::Array<juce::File> { package });
        ASSERT_EQ (m_unanswered.size(), 1u);

        press (afterTheInterval);
        EXPECT_EQ (m_opened, juce::Array<juce::File> { package }) << "handed over again before the desktop answered";

        // Answers the first press. The second added no callback, so this is the sole entry in the
        // list.
        m_unanswered.front() (TonmereSetup::OpenResult::opened);
        press (50);
        EXPECT_EQ (m_opened, (juce::Array<juce::File> { package, package })) << "the answer came: a press opens again";
        EXPECT_EQ (m_boxes->shown, c.boxesOfTwoPresses);
    }
}

TEST_F (PanelTest, ButtonFontFollowsTheTablesLanguageAndTheButtonsHeight)
{
    // Only a table that states Japanese gets the rounded gothic, set a little smaller than
    // Latin captions: its ideographs fill their em, capitals do not. Either way the caption
    // grows with its button and leaves room above and below it.
    struct Case { const char* language; const char* typeface; };
    // The language must match exactly: a different case or an added region gives Helvetica, as
    // does an empty text.
    const Case cases[] = {
        { "ja",    "Hiragino Maru Gothic Pro" },
        { "en",    "Helvetica" },
        { "JA",    "Helvetica" },
        { "ja_JP", "Helvetica" },
        { "",      "Helvetica" },
    };
    std::map<juce::String, float> heightOfTypeface;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.language);
        // Dropped here and built again by the lookup below, once the new table is shared.
        m_panel.reset();
        useTable (juce::String ("<Common_Language Text=\"") + c.language + "\"/>");
        // The cast to a reference throws if the panel made this button of a plainer type, so
        // getFont() is not reached on the wrong object.
        auto& quitButton = dynamic_cast<MainLayerComponent::FontSettableTextButton&> (button (quit));
        const auto font = quitButton.getFont();

        EXPECT_EQ (font.getTypefaceName(), c.typeface);
        EXPECT_FALSE (font.isBold() || font.isItalic());
        EXPECT_EQ (m_look.getTextButtonFont (quitButton, quitButton.getHeight()).getHeight(), font.getHeight()) << "the look asks the button";

        // For a button 32 high, the font must be between 12.8 and 16 high.
        const auto shareOfButton = font.getHeight() / (float) quitButton.getHeight();
        EXPECT_GT (shareOfButton, 0.4f);
        EXPECT_LT (shareOfButton, 0.5f);

        quitButton.setSize (quitButton.getWidth(), 2 * quitButton.getHeight());
        EXPECT_FLOAT_EQ (quitButton.getFont().getHeight(), 2.0f * font.getHeight()) << "at twice the button's height";
        // Several languages share the Helvetica entry and the last one stands. The buttons start
        // at the same height, so the entries of the two typefaces can be compared.
        heightOfTypeface[c.typeface] = font.getHeight();
    }

    // With a Latin height of 14, for example, the Japanese height must lie between 11.9 and 14.
    const auto japanese = heightOfTypeface["Hiragino Maru Gothic Pro"], latin = heightOfTypeface["Helvetica"];
    EXPECT_LT (japanese, latin);
    EXPECT_GT (japanese, 0.85f * latin) << "a little smaller, not much";
}

TEST_F (PanelTest, PaintsTheIconOnThePanelAndTheBlankSlotAsPanel)
{
    // At scale 1 a pixel of the snapshot has the same coordinates as a point of the panel.
    const auto image = panel().createComponentSnapshot (panel().getLocalBounds(), true, 1.0f);
    const auto panelColour = juce::Colour (0xFF333333);

    struct Case { int x, y; bool isPanel; const char* where; };
    // The icon covers x from 20 to 159 and y from 21 to 160, so the points beside it lie one or
    // two pixels outside. The corner points lie two pixels inside their slots, which start at 180,
    // 153 and 180, 33.
    const Case cases[] = {
        { 5, 5,     true,  "above the icon" },
        { 19, 90,   true,  "left of the icon" },
        { 161, 90,  true,  "right of the icon" },
        { 90, 162,  true,  "below the icon" },
        { 90, 90,   false, "the icon's middle" },
        { 330, 169, true,  "the blank slot's middle" },
        { 182, 155, true,  "the blank slot's corner" },
        { 182, 35,  false, "the first button" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (image.getPixelAt (c.x, c.y) == panelColour, c.isPanel) << c.where;

    // The loop shows just that this pixel is not the panel's colour; here the button's own colour
    // is pinned down.
    EXPECT_EQ (image.getPixelAt (182, 35), juce::Colour (0xFF1A1A1A));
}

TEST_F (PanelTest, ThePanelItsProceduresAndTheCheckAgreeOnEveryInstaller)
{
    using TonmereSetup::InstallerCatalogue;

    // Every caption reads as its own key, so that each catalogue entry finds its button.
    juce::String table;
    // Entries without a caption key are left out. This runs before the first lookup, so the panel
    // is built with these captions.
    for (const auto& entry : InstallerCatalogue::entries())
        if (entry.captionKey != nullptr)
            table << "<" << entry.captionKey << " Text=\"" << entry.captionKey << "\"/>";
    useTable (table);

    // The return type is spelled out because a deduced one would be a value, and a component
    // cannot be copied.
    const auto buttonCaptioned = [this] (const juce::String& caption) -> juce::TextButton&
    {
        for (auto* c : panel().getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText() == caption)
                return *b;

        throw std::runtime_error (("no button captioned " + caption).toStdString());
    };

    // Two Tonmere folders and three driver packages make the readers choose. The test does not say
    // which one is right, only that all three choose the same.
    const char* const packages[] = {
        "Tonmere_4_1_2/Tonmere 4.pkg", "Tonmere_4_0_0/Tonmere 4.pkg",
        "TonmereRecordingStudio_1_0_0/Tonmere Recording Studio.pkg",
        "ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg",
        "ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver108.pkg",
        "ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver105.pkg",
        "ORLO_TESSAL5R/Tessal-5R Setting Tool.pkg",
        "ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg",
    };

    // Packages as files all open; stored as folders, only some do, but all three readers agree.
    for (const auto packagesAreFolders : { false, true })
    {
        m_panel.reset();
        // The same paths are files in one pass and folders in the other, so the old ones must go
        // before the new ones can be made.
        m_medium.deleteRecursively();

        // The two calls return different types, so both are cast to void to fit one conditional
        // expression.
        for (const auto* package : packages)
            packagesAreFolders ? (void) m_medium.getChildFile (package).createDirectory() : (void) addToMedium (package);

        // Set up like the panel's environment but with recorders of its own, so that the
        // procedures' results stay apart from the panel's.
        TonmereSetup::LaunchEnvironment environment;
        environment.baseDirectory = m_medium;
        environment.system = TonmereSetup::PackageSystem::macOS();
        environment.messageBoxes = std::make_shared<RecordingPresenter>();
        juce::Array<juce::File> openedByProcedure;
        // Captures the list by reference, which holds because the list is declared before the
        // locator and so outlives it.
        environment.openPackage = [&] (const juce::File& package, std::function<void (TonmereSetup::OpenResult)> whenDone)
        {
            openedByProcedure.add (package);
            whenDone (TonmereSetup::OpenResult::opened);
        };
        const TonmereSetup::SetupFileUtil locator (std::move (environment));
        const TonmereSetup::MediumCheck check (m_medium);

        for (const auto& entry : InstallerCatalogue::entries())
        {
            if (! entry.ships())
                continue;

            SCOPED_TRACE (juce::String (entry.caption) + (packagesAreFolders ? ", packages as folders" : ""));
            m_opened.clear();
            openedByProcedure.clear();

            // The button needs the message loop, whereas the entry's procedure is then called
            // directly on the locator through its member pointer.
            buttonCaptioned (entry.captionKey).triggerClick();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

            (locator.*entry.launch)();

            const auto& findings = check.getFindings();
            // A caption may have several findings. One that names systems counts here if it is
            // marked as selected.
            const auto finding = std::find_if (findings.begin(), findings.end(), [&] (const auto& f)
            {
                return f.button == entry.caption && (f.systems.isEmpty() || f.selectedHere);
            });
            ASSERT_NE (finding, findings.end());
            // A finding with a problem stands for an empty list, so the check's verdict can be
            // compared directly with what was opened.
            const auto checked = finding->problem.isEmpty() ? juce::Array<juce::File> { finding->target.package } : juce::Array<juce::File>();

            EXPECT_EQ (m_opened, openedByProcedure);
            EXPECT_EQ (m_opened, checked);
            // Three empty lists would agree too. For packages stored as files, exactly one must
            // have opened.
            EXPECT_TRUE (packagesAreFolders || m_opened.size() == 1);
        }
    }
}

TEST_F (PanelTest, ShowsTheDecodedIconsPixelsAtEveryScale)
{
    // The panel keeps the icon at the size it shows it; the screen must still get the pixels of
    // the decoded 256 x 256 icon drawn into the icon's place, whatever the scale. Drawn at
    // another origin, resampling rounds some pixels the other way: one step is allowed.
    const auto decoded = juce::ImageFileFormat::loadFrom (BinaryData::icon_256x256_png,
                                                          (size_t) BinaryData::icon_256x256_pngSize);
    const juce::Rectangle<int> iconArea (20, 21, 140, 140);
    // An icon that could not be decoded has width 0, so the test stops here instead of comparing
    // blank pictures.
    ASSERT_EQ (decoded.getWidth(), 256);

    // The largest difference over the four channels. The channel values are widened to int before
    // subtraction, so a negative difference is not wrapped.
    const auto channelDifference = [] (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
    };

    // Scale 1 comes back after 1.5, so a picture kept from another scale would be noticed.
    for (auto scale : { 1.0f, 2.0f, 1.5f, 1.0f, 0.5f })
    {
        // The whole panel, so that at a fractional scale the icon's place falls between pixels.
        const auto shot = panel().createComponentSnapshot (panel().getLocalBounds(), true, scale);
        juce::Image expected (shot.getFormat(), shot.getWidth(), shot.getHeight(), true);
        {
            // The drawing context has its own block, so it is gone before the pixels are read.
            juce::Graphics g (expected);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.fillAll (juce::Colour (0xFF333333));
            g.drawImage (decoded, iconArea.toFloat(), juce::RectanglePlacement::centred, false);
        }

        // At scale 1.5 the icon starts at 30, 31.5 and is 210 wide and high. The container spans y
        // from 31 to 242, and the extra pixel all round makes it 30 to 243, so half-covered edges
        // are compared too.
        const auto compared = (iconArea.toFloat() * scale).getSmallestIntegerContainer().expanded (1);
        int differing = 0;

        for (int y = compared.getY(); y < compared.getBottom(); ++y)
            for (int x = compared.getX(); x < compared.getRight(); ++x)
                differing += channelDifference (shot.getPixelAt (x, y), expected.getPixelAt (x, y)) > 1 ? 1 : 0;

        EXPECT_EQ (differing, 0) << "at scale " << scale;
    }
}
