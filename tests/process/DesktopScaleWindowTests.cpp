#include "FixtureMedium.h"
#include "LauncherProcess.h"
#include "MainWindowGeometry.h"
#include "Screen.h"

#include <gtest/gtest.h>

// After the test framework: Xlib's macros (None, Bool) would rename its identifiers.
#include <X11/Xlib.h>

namespace
{
const juce::String title ("ORLO Tonmere and USB Audio Device Setup");

/** X resources as `xrdb -merge` loads them, as KDE, Xfce and many window managers do. */
void mergeResources (const juce::String& resources)
{
    juce::TemporaryFile file (".Xresources");
    ASSERT_TRUE (file.getFile().replaceWithText (resources));
    ASSERT_EQ (runCommand ({ ORLO_XRDB, "-nocpp", "-merge", file.getFile().getFullPathName() }).exitCode, 0);
}

/** Whether a settings daemon owns the XSETTINGS selection of screen 0. */
bool settingsDaemonRuns()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    const auto owner = XGetSelectionOwner (display, XInternAtom (display, "_XSETTINGS_S0", False));
    XCloseDisplay (display);
    return owner != None;
}

/** An XSETTINGS daemon publishing the given settings, for as long as it lives. */
class SettingsDaemon
{
public:
    explicit SettingsDaemon (const juce::String& settings)
    {
        m_config.getFile().replaceWithText (settings);
        m_process = std::make_unique<LauncherProcess> (std::vector<std::string> { ORLO_XSETTINGSD, "-c", m_config.getFile().getFullPathName().toStdString() },
                                                       "/");
    }

private:
    juce::TemporaryFile m_config { ".conf" };
    std::unique_ptr<LauncherProcess> m_process;
};

/** Whether a window manager publishes the work area, as openbox does once it manages the screen. */
bool windowManagerRuns()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    const auto found = XGetWindowProperty (display, DefaultRootWindow (display), XInternAtom (display, "_NET_WORKAREA", False),
                                           0, 4, False, AnyPropertyType, &type, &format, &items, &remaining, &data) == Success
                       && items > 0;
    if (data != nullptr)
        XFree (data);
    XCloseDisplay (display);
    return found;
}

/** The share of pixels whose colours differ clearly between two pictures of nearly one size,
    the first moved by at most a pixel either way to where they agree best: rounding may move
    every edge of a window drawn at a fractional factor by a pixel. */
double differingShare (const juce::Image& a, const juce::Image& b)
{
    const auto area = a.getBounds().getIntersection (b.getBounds()).reduced (1);
    auto best = 1.0;

    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            int differing = 0;

            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                {
                    const auto p = a.getPixelAt (x + dx, y + dy), q = b.getPixelAt (x, y);
                    differing += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue()) > 96;
                }

            best = juce::jmin (best, (double) differing / (area.getWidth() * area.getHeight()));
        }

    return best;
}

struct ScaleCase
{
    const char* resources;      // X resources merged before the launcher starts; empty for none
    const char* settings;       // XSETTINGS published by a daemon; empty for no daemon
    double scale;               // the window's expected device pixels per logical pixel
};

/** Device pixels: the window's logical size times the scale, as the framework rounds it. */
juce::Rectangle<int> scaledWindow (double scale)
{
    return MainWindowGeometry::window.toDouble().withSize (MainWindowGeometry::window.getWidth() * scale,
                                                            MainWindowGeometry::window.getHeight() * scale).toNearestInt();
}

/** The suite's virtual screen (with-display.sh): a window of 508 x 368 fits it at 2x at most. */
const juce::Rectangle<int> screen (0, 0, 1024, 768);

// Each case runs on the suite's one display, which keeps what xrdb merged: the resources are
// removed again after each case.
class DesktopScale : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE (m_session, nullptr); }

    /** Starts the launcher under the case's desktop settings, expects its window at the case's
        scale and on the screen, and quits it. */
    static void expectWindowAtScale (const ScaleCase& c)
    {
        const auto label = juce::String (c.resources).trim().quoted() + " " + juce::String (c.settings).trim().quoted();

        if (*c.resources != 0)
            mergeResources (c.resources);

        std::unique_ptr<SettingsDaemon> daemon;

        if (*c.settings != 0)
        {
            daemon = std::make_unique<SettingsDaemon> (c.settings);
            ASSERT_TRUE (TestScreen::waitUntil (settingsDaemonRuns)) << label;
        }

        FixtureMedium medium;
        medium.addShippedResources();
        LauncherProcess launcher (medium.launcher());

        const auto window = TestScreen::waitForWindow (title);
        ASSERT_NE (window, 0u) << label << "\n" << launcher.standardError();
        // The framework may map the window before it has read the desktop's settings, and
        // resize it then.
        TestScreen::waitUntil ([&] { return TestScreen::bounds (window).withZeroOrigin() == scaledWindow (c.scale); });
        const auto bounds = TestScreen::bounds (window);
        EXPECT_EQ (bounds.withZeroOrigin().toString(), scaledWindow (c.scale).toString()) << label;
        EXPECT_TRUE (screen.contains (bounds)) << label << ": " << bounds.toString();

        launcher.sendSignal (SIGINT);
        EXPECT_EQ (launcher.waitForExit (10000), 0) << label;
        daemon.reset();
        EXPECT_TRUE (TestScreen::waitUntil ([] { return ! settingsDaemonRuns(); })) << label;
        runCommand ({ ORLO_XRDB, "-nocpp", "-remove" });
    }

private:
    // The virtual server resets when its last client leaves, and with it the root window's
    // properties, where xrdb leaves the resources: a desktop always has a client, so has the test.
    const std::unique_ptr<Display, decltype (&XCloseDisplay)> m_session { XOpenDisplay (nullptr), &XCloseDisplay };
};
} // namespace

TEST_F (DesktopScale, WindowTakesTheDesktopScaleFromXftDpiUnlessTheSettingsDaemonGivesOne)
{
    const ScaleCase cases[] = {
        { "Xft.dpi: 192\n",  "",                             2.0 },
        { "Xft.dpi: 144\n",  "",                             1.5 },
        { "*dpi: 192\n",     "",                             2.0 },   // matched the way Xlib matches
        { "Xft.dpi: 96\n",   "",                             1.0 },
        { "",                "",                             1.0 },
        // Between the steps, the nearest half step; halfway, the larger one.
        { "Xft.dpi: 110\n",  "",                             1.0 },
        { "Xft.dpi: 120\n",  "",                             1.5 },
        { "Xft.dpi: 168\n",  "",                             2.0 },
        // Below 72 dpi, as low as 1 dpi, never smaller than the window's own size.
        { "Xft.dpi: 48\n",   "",                             1.0 },
        { "Xft.dpi: 1\n",    "",                             1.0 },
        { "Xft.dpi: 192\n",  "Gdk/WindowScalingFactor 1\n",  1.0 },   // the daemon wins
        { "",                "Gdk/WindowScalingFactor 2\n",  2.0 },
        { "Xft.dpi: 96\n",   "Xft/DPI 196608\n",             2.0 },   // the daemon's dpi, in 1024ths
        { "",                "Xft/DPI 49152\n",              1.0 },   // 48 dpi
    };

    for (const auto& c : cases)
        expectWindowAtScale (c);
}

TEST_F (DesktopScale, HugeOrNonsenseValuesGiveAWindowThatFitsTheScreenAndQuits)
{
    const ScaleCase cases[] = {
        // Too large for the screen: the largest step at which the window fits it.
        { "Xft.dpi: 3000\n",  "",                                      2.0 },
        { "Xft.dpi: 6000\n",  "",                                      2.0 },
        { "Xft.dpi: 98304\n", "",                                      2.0 },   // 96 written in 1024ths
        { "Xft.dpi: 1e22\n",  "",                                      2.0 },
        { "Xft.dpi: 1e300\n", "",                                      2.0 },
        { "",                 "Gdk/WindowScalingFactor 58\n",          2.0 },
        { "",                 "Gdk/WindowScalingFactor 2147483647\n",  2.0 },
        { "",                 "Xft/DPI 6144000\n",                     2.0 },   // 6000 dpi
        { "",                 "Xft/DPI 2147483647\n",                  2.0 },
        // Not finite, or not positive: as if not given, so the next source counts.
        { "Xft.dpi: inf\n",   "",                                      1.0 },
        { "Xft.dpi: nan\n",   "",                                      1.0 },
        { "Xft.dpi: -192\n",  "",                                      1.0 },
        { "Xft.dpi: 144\n",   "Gdk/WindowScalingFactor -2\n",          1.5 },
        { "Xft.dpi: 144\n",   "Xft/DPI -196608\n",                     1.5 },
    };

    for (const auto& c : cases)
        expectWindowAtScale (c);
}


// Under a window manager the framework applies the daemon's factor itself, before the launcher:
// however large, the window fits the screen and holds its panel at the launcher's scale, drawn
// as at a factor of 2 (not a panel at 1x in a corner, nor one cut by the frame).
TEST_F (DesktopScale, UnderAWindowManagerAnyFactorOfTheDaemonGivesAWindowThatFitsItsPanel)
{
    LauncherProcess windowManager (std::vector<std::string> { ORLO_OPENBOX, "--sm-disable" }, "/");
    ASSERT_TRUE (TestScreen::waitUntil (windowManagerRuns, 10000));

    juce::Image reference;

    for (const auto* factor : { "2", "64", "1000", "10000", "100000", "2147483647" })
    {
        SCOPED_TRACE (factor);
        SettingsDaemon daemon (juce::String ("Gdk/WindowScalingFactor ") + factor + "\n");
        ASSERT_TRUE (TestScreen::waitUntil (settingsDaemonRuns));

        FixtureMedium medium;
        medium.addShippedResources();
        LauncherProcess launcher (medium.launcher());
        const auto window = TestScreen::waitForWindow (title);
        ASSERT_NE (window, 0u) << launcher.standardError();

        // Where the framework's factor exceeds the launcher's, the launcher's own factor is a
        // fraction, and the framework's rounding of edges may move each by a pixel.
        const auto nearlyScaled = [] (juce::Rectangle<int> area)
        {
            return std::abs (area.getWidth() - scaledWindow (2.0).getWidth()) <= 1 && std::abs (area.getHeight() - scaledWindow (2.0).getHeight()) <= 1;
        };
        TestScreen::waitUntil ([&] { return nearlyScaled (TestScreen::bounds (window)); });
        const auto bounds = TestScreen::bounds (window);
        EXPECT_TRUE (nearlyScaled (bounds)) << bounds.toString() << ", not " << scaledWindow (2.0).toString();
        EXPECT_TRUE (screen.contains (bounds)) << bounds.toString();

        // Painting settles once the window is mapped at its size.
        juce::Thread::sleep (500);
        const auto shot = TestScreen::capture (window);

        if (reference.isNull())
        {
            reference = shot;
        }
        else
        {
            EXPECT_LT (differingShare (shot, reference), 0.02)
                << TestScreen::saveCapture (shot, juce::String ("factor-") + factor).getFullPathName();
        }

        EXPECT_TRUE (launcher.isRunning()) << launcher.standardError();
        launcher.sendSignal (SIGINT);
        EXPECT_EQ (launcher.waitForExit (10000), 0);
    }
}
