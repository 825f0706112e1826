#include "FixtureMedium.h"
#include "LauncherProcess.h"
#include "MainWindowGeometry.h"
#include "Screen.h"
#include "TestDesktop.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const juce::String title ("ORLO Tonmere and USB Audio Device Setup");
namespace geometry = MainWindowGeometry;

const juce::Colour emptySlot (0xFF333333);
const juce::Colour buttonFace (0xFF1A1A1A);

/** A point inside the column slot (0 = top) that no button text covers. */
juce::Point<int> slotProbe (int slot) { return geometry::inPanel (geometry::slotArea (slot).getX() + 4, geometry::slotArea (slot).getY() + 4); }

const juce::Colour focusRing (0xFF5AC4F1);
const juce::Rectangle<int> selectorArea (20, 240, 132, 24);

enum class Outline { ring, none, other };

/** What surrounds a control (in panel coordinates), read at the middle of each side from the
    control's edge outwards: a focus ring is one pixel of panel, then two of accent. */
Outline outlineAround (const juce::Image& shot, juce::Rectangle<int> control)
{
    const auto centre = control.getCentre();
    const juce::Point<int> sides[][2] = {
        { { control.getX(), centre.y },          { -1, 0 } },
        { { control.getRight() - 1, centre.y },  { 1, 0 } },
        { { centre.x, control.getY() },          { 0, -1 } },
        { { centre.x, control.getBottom() - 1 }, { 0, 1 } },
    };
    bool ringed = true, clear = true;

    for (const auto& side : sides)
    {
        const auto at = [&] (int distance)
        {
            const auto p = geometry::inPanel (side[0].x, side[0].y) + side[1] * distance;
            return shot.getPixelAt (p.x, p.y);
        };

        const auto faceAndGap = at (0) == buttonFace && at (1) == emptySlot;
        ringed = ringed && faceAndGap && at (2) == focusRing && at (3) == focusRing;
        clear = clear && faceAndGap && at (2) == emptySlot && at (3) == emptySlot;
    }

    return ringed ? Outline::ring : (clear ? Outline::none : Outline::other);
}

class PanelWindowTest : public ::testing::Test
{
protected:
    void start (const juce::StringPairArray& environment = {})
    {
        m_medium.addShippedResources();
        m_launcher = std::make_unique<LauncherProcess> (m_medium.launcher(), environment);
        m_window = TestScreen::waitForWindow (title);
        ASSERT_NE (m_window, 0u);
        ASSERT_TRUE (TestScreen::waitUntil ([this] { return pixelAt (slotProbe (0)) == buttonFace; }));
    }

    juce::Colour pixelAt (juce::Point<int> p) const { return TestScreen::capture (m_window).getPixelAt (p.x, p.y); }

    void clickInPanel (int x, int y)
    {
        const auto p = geometry::inPanel (x, y);
        TestScreen::click (m_window, p.x, p.y);
    }

    void clickSlot (int slot) { clickInPanel (geometry::slotArea (slot).getCentreX(), geometry::slotArea (slot).getCentreY()); }

    /** Opens the product list with the mouse and picks an entry with the keyboard; the list
        opens on the current entry (before any choice, above the first). */
    void chooseProduct (int index)
    {
        clickInPanel (60, 252);
        juce::Thread::sleep (400);
        juce::StringArray keys;
        for (int i = m_product; i != index; i += (index > m_product ? 1 : -1))
            keys.add (index > m_product ? "Down" : "Up");
        keys.add ("Return");
        TestScreen::pressKeys (keys);
        m_product = index;
    }

    FixtureMedium m_medium { "medium with spaces" };
    std::unique_ptr<LauncherProcess> m_launcher;
    TestScreen::WindowId m_window = 0;
    int m_product = -1;
};
} // namespace

TEST_F (PanelWindowTest, ChoosingAProductChangesTheColumnOnScreen)
{
    start();

    // Slots: 0 Tonmere, 1 recording studio, 2 Tessal driver, 3 blank, 4 Tessal-5R tool, 5 Vio I, 6 quit.
    struct Case { int product; bool shown[7]; };
    const Case cases[] = {
        { 2, { true, false, true,  false, false, false, true } },  // Tessal-50
        { 0, { true, true,  false, false, false, true,  true } },  // Vio I
        { 1, { true, true,  false, false, true,  false, true } },  // Tessal-5R (the blank slot draws as panel)
        { 5, { true, true,  true,  false, true,  true,  true } },  // All
    };

    for (const auto& c : cases)
    {
        chooseProduct (c.product);
        juce::Image shot;
        const auto matches = TestScreen::waitUntil ([&]
        {
            shot = TestScreen::capture (m_window);
            for (int slot = 0; slot < 7; ++slot)
                if ((shot.getPixelAt (slotProbe (slot).x, slotProbe (slot).y) == buttonFace) != c.shown[slot])
                    return false;
            return true;
        });
        EXPECT_TRUE (matches) << "product " << c.product << ": "
                              << TestScreen::saveCapture (shot, "product-" + juce::String (c.product)).getFullPathName();
    }
}

TEST_F (PanelWindowTest, InstallButtonsOpenPackagesOrExplainWhatIsMissing)
{
    TestDesktop desktop;
    desktop.installRecorder();
    const auto package = m_medium.addFile ("Tonmere_4_1_2/Tonmere 4.pkg");
    start (desktop.getEnvironment());

    clickSlot (0);
    const auto received = desktop.waitForRecordedArguments();
    ASSERT_TRUE (received.has_value());
    EXPECT_EQ (*received, std::vector<std::string> { package.getFullPathName().toStdString() });

    // No Vio I driver on this medium: the table's error box, then the panel as before.
    clickSlot (5);
    const auto box = TestScreen::waitForWindow ("Error", 5000);
    ASSERT_NE (box, 0u) << TestScreen::saveCapture (TestScreen::capture (m_window), "no-box").getFullPathName();
    TestScreen::pressKeys ({ "Return" });
    EXPECT_TRUE (TestScreen::waitUntil ([] { return TestScreen::findWindows ("Error").isEmpty(); }));
    EXPECT_TRUE (m_launcher->isRunning());
}

TEST_F (PanelWindowTest, QuitButtonEndsWithExitCodeZero)
{
    start();
    clickSlot (6);
    EXPECT_EQ (m_launcher->waitForExit (10000), 0);
}

TEST_F (PanelWindowTest, KeyboardReachesEveryControlAndPressesTheFocusedButton)
{
    start();
    // The selector has the focus first; six Tabs lead through the buttons to Quit.
    TestScreen::pressKeys ({ "Tab", "Tab", "Tab", "Tab", "Tab", "Tab" });
    EXPECT_TRUE (m_launcher->isRunning());
    TestScreen::pressKeys ({ "Return" });
    EXPECT_EQ (m_launcher->waitForExit (10000), 0)
        << TestScreen::saveCapture (TestScreen::capture (m_window), "keyboard").getFullPathName();
}

TEST_F (PanelWindowTest, FocusRingShowsAfterTabAndHidesOnAClick)
{
    start();

    // Which control should be ringed after each step: the selector has the focus from the start.
    struct Step { const char* name; std::function<void()> act; int ringedSlot; };
    constexpr int nothing = -2, selector = -1;
    const Step steps[] = {
        { "at start",             [] {},                                                   nothing },
        { "Tab",                  [] { TestScreen::pressKeys ({ "Tab" }); },               0 },
        { "click beside",         [this] { clickInPanel (90, 90); },                       nothing },   // focus stays
        { "Tab again",            [] { TestScreen::pressKeys ({ "Tab" }); },               1 },
        { "Shift+Tab",            [] { TestScreen::pressKeys ({ "shift+Tab" }); },         0 },
        { "click on the selector", [this]
          {
              clickInPanel (60, 252);
              juce::Thread::sleep (400);
              TestScreen::pressKeys ({ "Escape" });
          },                                                                               nothing },
        { "Shift+Tab from there", [] { TestScreen::pressKeys ({ "shift+Tab" }); },         6 },
    };

    for (const auto& step : steps)
    {
        step.act();
        juce::Image shot;
        const auto matches = TestScreen::waitUntil ([&]
        {
            shot = TestScreen::capture (m_window);
            if (outlineAround (shot, selectorArea) != (step.ringedSlot == selector ? Outline::ring : Outline::none))
                return false;
            for (int slot : { 0, 1, 6 })
                if (outlineAround (shot, geometry::slotArea (slot)) != (step.ringedSlot == slot ? Outline::ring : Outline::none))
                    return false;
            return true;
        });
        EXPECT_TRUE (matches) << step.name << ": "
                              << TestScreen::saveCapture (shot, juce::String ("focus ring ") + step.name).getFullPathName();
    }
}
