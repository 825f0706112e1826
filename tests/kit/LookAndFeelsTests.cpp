#include "Controls/ToggleImageButton.h"
#include "LookAndFeel/ComboBoxLookAndFeel.h"
#include "LookAndFeel/LookAndFeels.h"
#include "PixelChecks.h"
#include "TestPackage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using Tarvel::LookAndFeels;

namespace
{
bool isKitLook (juce::LookAndFeel& look)
{
    return dynamic_cast<Tarvel::DefaultLookAndFeel*> (&look) != nullptr;
}

juce::String defaultLookKind()
{
    return isKitLook (juce::LookAndFeel::getDefaultLookAndFeel()) ? "kit" : "builtin";
}

/** Marks the framework's desktop of the moment, to tell it from one made again later. */
constexpr float markedScale = 2.0f;

juce::String desktopKind()
{
    return juce::Desktop::getInstance().getGlobalScaleFactor() == markedScale ? "" : "+new-desktop";
}

/** Writes, as it is deleted, its name, which kind of look is the framework default and
    whether the desktop holding that default had to be made again. */
template <class Look>
class RecordingLook : public Look
{
public:
    RecordingLook (juce::String& record, const char* name) : m_record (record), m_name (name) {}
    ~RecordingLook() override { m_record << m_name << ":" << defaultLookKind() << desktopKind() << " "; }

private:
    juce::String& m_record;
    const char* m_name;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingLook)
};

/** Builds and installs a registry in a fresh process, runs the framework's shutdown sweep
    of deleted-at-shutdown objects, and reports the deletions and the look a surviving
    widget is then painted with. */
[[noreturn]] void shutDownAndReport()
{
    juce::String record;
    auto* registry = LookAndFeels::getInstance();
    registry->m_defaultLookAndFeel = std::make_unique<RecordingLook<Tarvel::DefaultLookAndFeel>> (record, "default");
    registry->m_sliderLookAndFeel = std::make_unique<RecordingLook<Tarvel::SliderLookAndFeel>> (record, "slider");
    registry->m_radioButtonLookAndFeel = std::make_unique<RecordingLook<Tarvel::RadioButtonLookAndFeel>> (record, "radio");
    registry->initialize();
    juce::Desktop::getInstance().setGlobalScaleFactor (markedScale);

    juce::TextButton survivor ("Quit");
    survivor.setSize (40, 20);

    juce::DeletedAtShutdown::deleteAll();

    const auto painted = survivor.createComponentSnapshot (survivor.getLocalBounds()).isValid();
    record << "survivor:" << (isKitLook (survivor.getLookAndFeel()) ? "kit" : "builtin")
           << (painted ? ",painted" : "");

    std::fprintf (stderr, "%s\n", record.toRawUTF8());
    std::fflush (stderr);
    std::_Exit (0);
}
}

TEST (LookAndFeels, InstallsTheDefaultLookOnlyWhenInitialized)
{
    auto* registry = LookAndFeels::getInstance();

    ASSERT_NE (registry->m_defaultLookAndFeel, nullptr);
    ASSERT_NE (registry->m_sliderLookAndFeel, nullptr);
    ASSERT_NE (registry->m_radioButtonLookAndFeel, nullptr);
    EXPECT_EQ (LookAndFeels::getInstance(), registry);

    // Creating the registry installs nothing.
    EXPECT_FALSE (isKitLook (juce::LookAndFeel::getDefaultLookAndFeel()));

    registry->initialize();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), registry->m_defaultLookAndFeel.get());

    registry->initialize();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), registry->m_defaultLookAndFeel.get());

    // Every other test draws with looks of its own.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

// Combo boxes are drawn by the default look: neither the registry nor a combo-box look made
// on its own adds to the class-wide index of combo-box looks.
TEST (LookAndFeels, LeaveTheIndexOfComboBoxLooksEmpty)
{
    LookAndFeels::getInstance()->initialize();
    EXPECT_TRUE (Tarvel::ComboBoxLookAndFeel::m_instances.empty());

    {
        const Tarvel::ComboBoxLookAndFeel look;
        EXPECT_TRUE (Tarvel::ComboBoxLookAndFeel::m_instances.empty());
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST (LookAndFeels, DrawsAWindowCreatedAfterInitializeInTheKitStyle)
{
    TestPackage package;
    package.writeTitleBarPictures();
    LookAndFeels::getInstance()->initialize();

    {
        juce::DocumentWindow window ("Setup", juce::Colours::white,
                                     juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);
        window.setTitleBarHeight (18);
        window.setSize (300, 100);

        EXPECT_NE (dynamic_cast<Tarvel::ToggleImageButton*> (window.getCloseButton()), nullptr);
        EXPECT_NE (dynamic_cast<Tarvel::ToggleImageButton*> (window.getMinimiseButton()), nullptr);

        // An inactive window's bar, left of its buttons and clear of the centred title.
        const auto bar = window.createComponentSnapshot (window.getTitleBarArea());
        EXPECT_TRUE (PixelChecks::pixelIs (bar, 3, 3, juce::Colour (0xff404040)));
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST (LookAndFeels, ResetsTheFrameworkLookBeforeDeletingLooksInOrder)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_EXIT (shutDownAndReport(), ::testing::ExitedWithCode (0),
                 "^default:builtin slider:builtin radio:builtin survivor:builtin,painted\n$");
}
