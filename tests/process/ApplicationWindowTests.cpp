#include "FixtureMedium.h"
#include "LauncherProcess.h"
#include "MainWindowGeometry.h"
#include "Screen.h"

#include <gtest/gtest.h>

namespace
{
const juce::String title ("ORLO Tonmere and USB Audio Device Setup");
namespace geometry = MainWindowGeometry;

bool looksLikeTheLaunchersWindow (const juce::Image& shot)
{
    const auto panel = juce::Colour (0xFF333333);
    const auto black = juce::Colours::black;
    return shot.getPixelAt (geometry::inPanel (1, 1).x, geometry::inPanel (1, 1).y) == panel
        && shot.getPixelAt (geometry::contentOrigin.x + 2, geometry::contentOrigin.y + 100) == black   // left band
        && shot.getPixelAt (geometry::contentOrigin.x + 100, geometry::contentOrigin.y) == black       // line above
        && shot.getPixelAt (geometry::contentOrigin.x + 100, geometry::contentOrigin.y + 342) == black; // band below
}

void closeWithTitleBarButton (TestScreen::WindowId window)
{
    TestScreen::click (window, geometry::closeButtonCentre.x, geometry::closeButtonCentre.y);
}
} // namespace

TEST (ApplicationWindow, OpensTitledFixedSizeWindowAndClosesWithExitCodeZero)
{
    FixtureMedium medium;
    medium.addShippedResources();
    LauncherProcess launcher (medium.launcher());

    const auto window = TestScreen::waitForWindow (title);
    ASSERT_NE (window, 0u) << "no window titled " << title;
    EXPECT_EQ (TestScreen::titleOf (window), title);
    EXPECT_EQ (TestScreen::bounds (window).withZeroOrigin(), geometry::window);

    juce::Image shot;
    EXPECT_TRUE (TestScreen::waitUntil ([&] { shot = TestScreen::capture (window); return looksLikeTheLaunchersWindow (shot); }))
        << TestScreen::saveCapture (shot, "window-layout").getFullPathName();

    // The minimise button must not quit.
    TestScreen::click (window, geometry::minimiseButtonCentre.x, geometry::minimiseButtonCentre.y);
    juce::Thread::sleep (300);
    EXPECT_TRUE (launcher.isRunning());

    if (TestScreen::findWindows (title).isEmpty())
        xdotool ({ "windowmap", juce::String ((juce::int64) window) });

    ASSERT_TRUE (TestScreen::waitUntil ([&] { return ! TestScreen::findWindows (title).isEmpty(); }));
    closeWithTitleBarButton (window);
    EXPECT_EQ (launcher.waitForExit (10000), 0);
}

TEST (ApplicationWindow, TitleBarAndItsButtonsAreDrawnInTheHouseStyle)
{
    FixtureMedium medium;
    medium.addShippedResources();
    LauncherProcess launcher (medium.launcher());
    const auto window = TestScreen::waitForWindow (title);
    ASSERT_NE (window, 0u);

    const juce::Colour activeBar (0xFF595959), restingIcon (0xFF808080), hoveredIcon (0xFFFFFFFF);
    const juce::Point<int> minimiseIcon (geometry::minimiseButtonCentre.x - 4, geometry::minimiseButtonCentre.y + 3);
    const auto closeIcon = geometry::closeButtonCentre;
    juce::Image shot;

    ASSERT_TRUE (TestScreen::waitUntil ([&]
    {
        shot = TestScreen::capture (window);
        return shot.getPixelAt (3, 3) == activeBar && shot.getPixelAt (closeIcon.x, closeIcon.y) == restingIcon;
    })) << TestScreen::saveCapture (shot, "title-bar").getFullPathName();

    EXPECT_EQ (shot.getPixelAt (minimiseIcon.x, minimiseIcon.y), restingIcon);

    // The white title is centred on the window, whatever the buttons on the right.
    int left = shot.getWidth(), right = -1;
    for (int y = geometry::frame; y < geometry::frame + geometry::titleBarHeight; ++y)
        for (int x = geometry::frame; x < shot.getWidth() - geometry::frame; ++x)
            if (shot.getPixelAt (x, y) == juce::Colours::white)
                left = juce::jmin (left, x), right = juce::jmax (right, x);

    ASSERT_GT (right, left);
    EXPECT_NEAR ((left + right) / 2.0, shot.getWidth() / 2.0, 3.0);
    EXPECT_LT (right, minimiseIcon.x - 8);

    // Under the mouse the close button's picture turns white.
    TestScreen::click (window, 0, 0);  // park the pointer elsewhere first
    xdotool ({ "mousemove", "--window", juce::String ((juce::int64) window), juce::String (closeIcon.x), juce::String (closeIcon.y + 6) });
    EXPECT_TRUE (TestScreen::waitUntil ([&]
    {
        shot = TestScreen::capture (window);
        return shot.getPixelAt (closeIcon.x, closeIcon.y) == hoveredIcon;
    })) << TestScreen::saveCapture (shot, "title-bar-hover").getFullPathName();
}

TEST (ApplicationWindow, SecondInstanceLeavesAtOnceAndTheFirstWindowStays)
{
    FixtureMedium medium;
    medium.addShippedResources();
    LauncherProcess first (medium.launcher());
    const auto window = TestScreen::waitForWindow (title);
    ASSERT_NE (window, 0u);
    const auto boundsBefore = TestScreen::bounds (window);

    juce::StringPairArray otherLocale;
    otherLocale.set ("LANG", "ja_JP.UTF-8");
    LauncherProcess second (medium.launcher(), otherLocale, first.home());
    EXPECT_EQ (second.waitForExit (10000), 0);

    EXPECT_EQ (TestScreen::findWindows (title), juce::Array<TestScreen::WindowId> { window });
    EXPECT_EQ (TestScreen::bounds (window), boundsBefore);
    EXPECT_TRUE (first.isRunning());

    closeWithTitleBarButton (window);
    EXPECT_EQ (first.waitForExit (10000), 0);
}

TEST (ApplicationWindow, StartsWithBrokenOrMissingStringTables)
{
    juce::MemoryOutputStream deep;
    for (int i = 0; i < 100000; ++i) deep << "<a>";

    struct Case { const char* what; juce::MemoryBlock table; };
    const Case cases[] = {
        { "nested 100,000 levels", deep.getMemoryBlock() },
        { "binary", juce::MemoryBlock ("\x89PNG\r\n\x1a\n\xff\xfe\0\0<<<", 16) },
        { "missing", {} },
    };

    for (const auto& c : cases)
    {
        FixtureMedium medium;
        if (! c.table.isEmpty())
            medium.writeTable ("en", c.table);

        LauncherProcess launcher (medium.launcher());
        const auto window = TestScreen::waitForWindow (title);
        ASSERT_NE (window, 0u) << c.what;
        EXPECT_TRUE (TestScreen::waitUntil ([&] { return looksLikeTheLaunchersWindow (TestScreen::capture (window)); })) << c.what;

        closeWithTitleBarButton (window);
        EXPECT_EQ (launcher.waitForExit (10000), 0) << c.what;
    }
}
