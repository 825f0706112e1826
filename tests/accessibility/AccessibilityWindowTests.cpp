// The real launcher, read and driven through the desktop's accessibility bus as a screen
// reader does it. Each test runs in a virtual display and a private session bus of its own.
#include "AccessibilityBus.h"
#include "AccessibilityBusProbe.h"
#include "AtspiClient.h"
#include "FixtureMedium.h"
#include "LauncherProcess.h"
#include "MainWindowGeometry.h"
#include "RelayBus.h"
#include "Screen.h"
#include "ShippedText.h"
#include "SilentBus.h"
#include "TemporaryFolder.h"
#include "TestDesktop.h"

#include <gtest/gtest.h>

#include <optional>

using namespace AtspiClient;

namespace
{
const juce::String title ("ORLO Tonmere and USB Audio Device Setup");

struct Element
{
    AtspiRole role;
    juce::String name;

    bool operator== (const Element& other) const { return role == other.role && name == other.name; }
};

void PrintTo (const Element& element, std::ostream* out)
{
    *out << "{" << atspi_role_get_name (element.role) << " \"" << element.name << "\"}";
}

std::vector<Element> describe (const std::vector<Accessible>& accessibles)
{
    std::vector<Element> elements;
    for (const auto& accessible : accessibles)
        elements.push_back ({ roleOf (accessible), nameOf (accessible) });
    return elements;
}

/** The libraries the window's process has mapped once its question whether accessibility is
    on has had time to be answered: it is asked from another thread, and a real bus answers
    within milliseconds. */
juce::String librariesAfterSettling (TestScreen::WindowId window)
{
    juce::Thread::sleep (1500);
    const auto pid = xdotool ({ "getwindowpid", juce::String (window) }).trim();
    return juce::File ("/proc/" + pid + "/maps").loadFileAsString();
}

void clickQuit (TestScreen::WindowId window)
{
    const auto quit = MainWindowGeometry::slotArea (6).getCentre() + MainWindowGeometry::panelOrigin;
    TestScreen::click (window, quit.x, quit.y);
}

/** The launcher's window as a screen reader finds it on an enabled accessibility bus. */
class AccessibleLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (m_bus.isRunning());
        connect();
        m_medium.addShippedResources();
    }

    void start (const juce::StringPairArray& environment = {})
    {
        auto variables = AccessibilityBus::sessionEnvironment();
        variables.addArray (environment);
        m_launcher = std::make_unique<LauncherProcess> (m_medium.launcher(), variables);
        m_window = TestScreen::waitForWindow (title);
        ASSERT_NE (m_window, 0u);

        m_application = findApplication (title);
        ASSERT_NE (m_application, nullptr);
        m_frame = findChild (m_application, ATSPI_ROLE_FRAME, title);
        ASSERT_NE (m_frame, nullptr);
    }

    Accessible button (const juce::String& name) const { return findChild (m_frame, ATSPI_ROLE_PUSH_BUTTON, name); }

    juce::StringArray buttonNames() const
    {
        juce::StringArray names;
        for (const auto& child : childrenOf (m_frame))
            if (roleOf (child) == ATSPI_ROLE_PUSH_BUTTON)
                names.add (nameOf (child));
        return names;
    }

    bool buttonsBecome (const juce::StringArray& expected) const
    {
        return waitUntil ([&] { return buttonNames() == expected; });
    }

    AccessibilityBus m_bus { true };
    FixtureMedium m_medium;
    std::unique_ptr<LauncherProcess> m_launcher;
    TestScreen::WindowId m_window = 0;
    Accessible m_application, m_frame;
};

/** A locale and the string table it selects. */
struct Language
{
    const char* locale;
    const char* table;
};

void PrintTo (const Language& language, std::ostream* out)
{
    *out << language.locale;
}

class AccessibleTreeTest : public AccessibleLauncherTest,
                           public ::testing::WithParamInterface<Language>
{
};
} // namespace

TEST_P (AccessibleTreeTest, FrameHoldsCaptionSelectorAndButtonsInTheTablesLanguage)
{
    const auto language = GetParam();
    juce::StringPairArray environment;
    environment.set ("LANG", language.locale);
    start (environment);
    const auto text = [&] (const char* key) { return ShippedText::of (language.table, key); };

    // Focus order first (selector, then the column top to bottom), the rest by position. The
    // blank placeholder and the minimise button, which no table text names, are left out.
    const std::vector<Element> expected {
        { ATSPI_ROLE_PUSH_BUTTON, text ("Button_Close") },
        { ATSPI_ROLE_COMBO_BOX, text ("Setup_YourProduct") },
        { ATSPI_ROLE_PUSH_BUTTON, text ("Setup_InstallTonmere") },
        { ATSPI_ROLE_PUSH_BUTTON, text ("Setup_InstallSelka") },
        { ATSPI_ROLE_PUSH_BUTTON, text ("Setup_InstallTessal") },
        { ATSPI_ROLE_PUSH_BUTTON, text ("Setup_InstallTessal5RCntlPanel") },
        { ATSPI_ROLE_PUSH_BUTTON, text ("Setup_InstallVioIDriver") },
        { ATSPI_ROLE_PUSH_BUTTON, text ("Menu_Item_Exit") },
        { ATSPI_ROLE_LABEL, text ("Setup_YourProduct") },
    };
    const auto children = childrenOf (m_frame);
    EXPECT_EQ (describe (children), expected);

    for (const auto& child : children)
        EXPECT_TRUE (hasState (child, ATSPI_STATE_SHOWING)) << nameOf (child);

    // The caption names the selector through the relations GTK sets for a labelled widget.
    const auto selector = findChild (m_frame, ATSPI_ROLE_COMBO_BOX);
    const auto caption = findChild (m_frame, ATSPI_ROLE_LABEL);
    ASSERT_NE (selector, nullptr);
    ASSERT_NE (caption, nullptr);
    EXPECT_EQ (relationTargets (selector, ATSPI_RELATION_LABELLED_BY), std::vector<AtspiAccessible*> { caption.get() });
    EXPECT_EQ (relationTargets (caption, ATSPI_RELATION_LABEL_FOR), std::vector<AtspiAccessible*> { selector.get() });
    EXPECT_EQ (descriptionOf (selector), "");
    EXPECT_TRUE (hasState (selector, ATSPI_STATE_FOCUSED));

    EXPECT_EQ (extentsInWindow (button (text ("Setup_InstallTonmere"))),
               MainWindowGeometry::slotArea (0) + MainWindowGeometry::panelOrigin);
    EXPECT_EQ (extentsInWindow (m_frame), MainWindowGeometry::window);
}

INSTANTIATE_TEST_SUITE_P (Languages, AccessibleTreeTest,
                          ::testing::Values (Language { "en_US.UTF-8", "en" }, Language { "de_DE.UTF-8", "de" }),
                          [] (const auto& name) { return std::string (name.param.table); });

TEST_F (AccessibleLauncherTest, ASessionBusFoundOnlyInTheRuntimeFolderIsAskedToo)
{
    // Where systemd user sessions put the bus, with no variable naming it.
    const TemporaryFolder runtime;
    const auto sessionBus = AccessibilityBus::socketOf (AccessibilityBus::sessionEnvironment()["DBUS_SESSION_BUS_ADDRESS"]);
    ASSERT_TRUE (sessionBus.createSymbolicLink (runtime.getRoot().getChildFile ("bus"), false));
    juce::StringPairArray environment;
    environment.set ("DBUS_SESSION_BUS_ADDRESS", "");
    environment.set ("XDG_RUNTIME_DIR", runtime.getRoot().getFullPathName());

    ASSERT_NO_FATAL_FAILURE (start (environment));
    EXPECT_TRUE (buttonNames().contains (ShippedText::of ("en", "Setup_InstallTonmere")));
}

TEST_F (AccessibleLauncherTest, ProductChoiceChangesWhichButtonsArePublished)
{
    start();
    const auto text = [] (const char* key) { return ShippedText::of ("en", key); };
    const auto tessalDriver = button (text ("Setup_InstallTessal"));
    const auto tessal5RTool = button (text ("Setup_InstallTessal5RCntlPanel"));
    ASSERT_NE (tessalDriver, nullptr);
    ASSERT_NE (tessal5RTool, nullptr);
    EventLog log ({ "object:children-changed", "object:state-changed:showing", "object:selection-changed" });
    const auto selector = findChild (m_frame, ATSPI_ROLE_COMBO_BOX);
    ASSERT_NE (selector, nullptr);

    // Closed, the selector holds its products as a menu, as a GTK combo box does; nothing is chosen.
    const auto products = findChild (selector, ATSPI_ROLE_MENU);
    ASSERT_NE (products, nullptr);
    EXPECT_EQ (describe (childrenOf (products)),
               (std::vector<Element> { { ATSPI_ROLE_MENU_ITEM, "Vio I" }, { ATSPI_ROLE_MENU_ITEM, "Tessal-5R" },
                                       { ATSPI_ROLE_MENU_ITEM, "Tessal-50" }, { ATSPI_ROLE_MENU_ITEM, "Tessal-50m" },
                                       { ATSPI_ROLE_MENU_ITEM, "Tessal-5" }, { ATSPI_ROLE_MENU_ITEM, "All" } }));
    EXPECT_EQ (selectedChild (selector), nullptr);

    // From the keyboard: the selector has the focus, and Down chooses the first product.
    TestScreen::pressKeys ({ "Down" });
    ASSERT_TRUE (buttonsBecome ({ text ("Button_Close"), text ("Setup_InstallTonmere"), text ("Setup_InstallSelka"),
                                  text ("Setup_InstallVioIDriver"), text ("Menu_Item_Exit") }))
        << buttonNames().joinIntoString (", ");

    for (const auto& hidden : { tessalDriver, tessal5RTool })
    {
        EXPECT_FALSE (hasState (hidden, ATSPI_STATE_SHOWING));
        EXPECT_TRUE (log.waitFor ("object:children-changed:remove",
                                  [&] (const EventLog::Event& e) { return e.source.get() == m_frame.get() && e.child.get() == hidden.get(); }))
            << nameOf (hidden);
        EXPECT_TRUE (log.waitFor ("object:state-changed:showing",
                                  [&] (const EventLog::Event& e) { return e.source.get() == hidden.get() && e.detail1 == 0; }));
    }

    // The choice is the selector's selection, announced as it changes; the name stays the caption.
    EXPECT_TRUE (log.waitFor ("object:selection-changed", [&] (const EventLog::Event& e) { return e.source.get() == selector.get(); }));
    EXPECT_EQ (nameOf (selectedChild (selector)), "Vio I");
    EXPECT_TRUE (hasState (selectedChild (selector), ATSPI_STATE_SELECTED));
    EXPECT_EQ (nameOf (selector), text ("Setup_YourProduct"));

    // Through the bus: open the list and choose a product, as a screen reader user does.
    ASSERT_TRUE (doAction (selector, "popup"));
    Accessible list;
    ASSERT_TRUE (waitUntil ([&] { return (list = findChild (m_application, ATSPI_ROLE_MENU)) != nullptr; }));
    const auto tessal50 = findChild (list, ATSPI_ROLE_MENU_ITEM, "Tessal-50");
    ASSERT_NE (tessal50, nullptr);
    log.clear();
    ASSERT_TRUE (doAction (tessal50, "click"));

    ASSERT_TRUE (buttonsBecome ({ text ("Button_Close"), text ("Setup_InstallTonmere"), text ("Setup_InstallTessal"),
                                  text ("Menu_Item_Exit") }))
        << buttonNames().joinIntoString (", ");
    EXPECT_EQ (nameOf (selectedChild (selector)), "Tessal-50");
    EXPECT_TRUE (hasState (tessalDriver, ATSPI_STATE_SHOWING));
    EXPECT_TRUE (log.waitFor ("object:children-changed:add",
                              [&] (const EventLog::Event& e) { return e.source.get() == m_frame.get() && e.child.get() == tessalDriver.get(); }));
}

TEST_F (AccessibleLauncherTest, PressingInstallTonmereOpensTheExactPackage)
{
    TestDesktop desktop;
    desktop.installRecorder();
    const auto package = m_medium.addFile ("Tonmere_4_1_2/Tonmere 4.pkg");
    start (desktop.getEnvironment());

    ASSERT_TRUE (doAction (button ("Install Tonmere"), "click"));

    const auto received = desktop.waitForRecordedArguments();
    ASSERT_TRUE (received.has_value());
    EXPECT_EQ (*received, std::vector<std::string> { package.getFullPathName().toStdString() });
}

TEST_F (AccessibleLauncherTest, AMissingPackageIsReportedInAnAlertThatReadsOutAndCloses)
{
    start();
    EventLog log ({ "window:activate", "object:state-changed:focused" });

    // No Vio I driver on this medium.
    ASSERT_TRUE (doAction (button ("Install Vio I Driver"), "click"));

    Accessible alert;
    ASSERT_TRUE (waitUntil ([&] { return (alert = findChild (m_application, ATSPI_ROLE_ALERT)) != nullptr; }));
    EXPECT_EQ (nameOf (alert), ShippedText::of ("en", "Common_ErrorDialogTitle"));

    const auto message = ShippedText::of ("en", "Setup_Vio1DriverInstallerNotFound");
    const auto label = findChild (alert, ATSPI_ROLE_LABEL);
    ASSERT_NE (label, nullptr);
    // The title once, as the alert's name: JUCE's label also holds it ("Title. message").
    EXPECT_EQ (ShippedText::words (nameOf (label)), message);
    // The message as written, its two paragraphs, not as the box lays it out in lines whose
    // spaces are no-break spaces.
    const auto read = nameOf (label);
    EXPECT_FALSE (read.containsChar ((juce::juce_wchar) 0xa0)) << read;
    EXPECT_EQ (juce::StringArray::fromLines (read).size(), 2) << read;
    EXPECT_EQ (read.replaceCharacter ('\n', ' '), message);
    // The text once: JUCE also gives it to the box as description, which a reader would repeat.
    EXPECT_EQ (descriptionOf (alert), "");

    // What makes a screen reader read the box out: it is activated, and its button takes focus.
    const auto close = findChild (alert, ATSPI_ROLE_PUSH_BUTTON, ShippedText::of ("en", "Button_Close"));
    ASSERT_NE (close, nullptr);
    EXPECT_TRUE (log.waitFor ("window:activate", [&] (const EventLog::Event& e) { return e.source.get() == alert.get(); }));
    EXPECT_TRUE (log.waitFor ("object:state-changed:focused",
                              [&] (const EventLog::Event& e) { return e.source.get() == close.get() && e.detail1 == 1; }));

    // Closed, the panel's widgets are published again (while the box was modal they were not).
    ASSERT_TRUE (doAction (close, "click"));
    EXPECT_TRUE (waitUntil ([&] { return findChild (m_application, ATSPI_ROLE_ALERT) == nullptr; }));
    EXPECT_TRUE (waitUntil ([&] { return button ("Install Vio I Driver") != nullptr; }));
    EXPECT_TRUE (m_launcher->isRunning());
}

TEST_F (AccessibleLauncherTest, TabMovesTheFocusAndAnnouncesIt)
{
    start();
    const auto tonmere = button ("Install Tonmere");
    EventLog log ({ "object:state-changed:focused" });

    TestScreen::pressKeys ({ "Tab" });

    EXPECT_TRUE (log.waitFor ("object:state-changed:focused",
                              [&] (const EventLog::Event& e) { return e.source.get() == tonmere.get() && e.detail1 == 1; }));
    EXPECT_TRUE (hasState (tonmere, ATSPI_STATE_FOCUSED));
    EXPECT_FALSE (hasState (findChild (m_frame, ATSPI_ROLE_COMBO_BOX), ATSPI_STATE_FOCUSED));
}

TEST_F (AccessibleLauncherTest, QuittingThroughTheBusEndsWithZeroAndLogsNothing)
{
    // As GNOME developers run programs: a critical from GLib would end the launcher at once.
    juce::StringPairArray fatalCriticals;
    fatalCriticals.set ("G_DEBUG", "fatal-criticals");

    for (const auto* quit : { "Quit", "Close" })
    {
        SCOPED_TRACE (quit);
        start (fatalCriticals);
        ASSERT_TRUE (doAction (button (quit), "click"));
        EXPECT_EQ (m_launcher->waitForExit (10000), 0);
        EXPECT_EQ (m_launcher->standardError(), "");
        ASSERT_TRUE (waitUntil ([] { return findApplication (title, 0) == nullptr; }));
    }
}

//==============================================================================
namespace
{
enum class Session
{
    withoutBus,        // the launcher is given no session bus
    accessibilityOff,  // the accessibility bus runs, but no assistive technology asked for it
    silentBus          // a session bus that never answers
};

const char* nameOf (Session session)
{
    switch (session)
    {
        case Session::withoutBus:       return "WithoutSessionBus";
        case Session::accessibilityOff: return "AccessibilityOff";
        case Session::silentBus:        return "SilentSessionBus";
    }

    return "";
}

void PrintTo (Session session, std::ostream* out)
{
    *out << nameOf (session);
}

class NoAccessibilityBusTest : public ::testing::TestWithParam<Session>
{
};
} // namespace

TEST_P (NoAccessibilityBusTest, NothingOfTheBridgeIsLoadedAndQuittingEndsWithZero)
{
    const auto session = GetParam();
    std::optional<AccessibilityBus> accessibilityBus;
    SilentBus silentBus;
    juce::StringPairArray environment;

    if (session == Session::accessibilityOff)
    {
        accessibilityBus.emplace (false);
        environment = AccessibilityBus::sessionEnvironment();
    }

    if (session == Session::silentBus)
        environment.set ("DBUS_SESSION_BUS_ADDRESS", silentBus.getAddress());

    FixtureMedium medium;
    medium.addShippedResources();
    LauncherProcess launcher (medium.launcher(), environment);

    const auto window = TestScreen::waitForWindow (title);
    ASSERT_NE (window, 0u);

    // A silent bus is still not answering by then.
    const auto libraries = librariesAfterSettling (window);
    EXPECT_FALSE (libraries.contains ("libatk-bridge"));
    EXPECT_FALSE (libraries.contains ("libatk-1.0"));
    EXPECT_FALSE (libraries.contains ("libdbus-1"));

    // Whatever the bus does, the window answers: its Quit button ends the launcher with 0.
    clickQuit (window);
    EXPECT_EQ (launcher.waitForExit (5000), 0);
}

INSTANTIATE_TEST_SUITE_P (Sessions, NoAccessibilityBusTest,
                          ::testing::Values (Session::withoutBus, Session::accessibilityOff, Session::silentBus),
                          [] (const auto& name) { return std::string (nameOf (name.param)); });

//==============================================================================
namespace
{
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** How the accessibility bus treats the bridge's connection, which comes after the
    launcher's question whether accessibility is on has been answered. */
struct BridgeBus
{
    const char* name;
    int answerAfterMs;  // never when negative
};

void PrintTo (const BridgeBus& bus, std::ostream* out)
{
    *out << bus.name;
}

class SlowBridgeBusTest : public ::testing::TestWithParam<BridgeBus>
{
};
} // namespace

TEST_P (SlowBridgeBusTest, TheWindowAnswersKeysWhileTheBridgeWaitsAndQuitsWithZero)
{
    const auto bridgeBus = GetParam();
    const AccessibilityBus bus (true);
    ASSERT_TRUE (bus.isRunning());
    const auto address = Tarvel::AccessibilityBusProbe (AccessibilityBus::sessionEnvironment()["DBUS_SESSION_BUS_ADDRESS"]).findEnabledBus();
    ASSERT_TRUE (address.isNotEmpty());
    const RelayBus relay (address, bridgeBus.answerAfterMs);

    auto environment = AccessibilityBus::sessionEnvironment();
    environment.set ("AT_SPI_BUS_ADDRESS", relay.getAddress());
    FixtureMedium medium;
    medium.addShippedResources();
    LauncherProcess launcher (medium.launcher(), environment);
    const auto window = TestScreen::waitForWindow (title);
    ASSERT_NE (window, 0u);

    // The launcher's question, then the bridge, which the bus now keeps waiting.
    ASSERT_TRUE (relay.waitForConnections (2, 10000));
    juce::Thread::sleep (300);

    // Down on the focused selector chooses a product: the window changes within a second.
    const auto before = TestScreen::capture (window);
    TestScreen::pressKeys ({ "Down" });
    EXPECT_TRUE (TestScreen::waitUntil ([&] { return ! samePixels (TestScreen::capture (window), before); }, 1000));

    if (bridgeBus.answerAfterMs >= 0)
    {
        AtspiClient::connect();
        EXPECT_NE (findApplication (title, bridgeBus.answerAfterMs + 10000), nullptr);
    }

    clickQuit (window);
    EXPECT_EQ (launcher.waitForExit (5000), 0);
}

INSTANTIATE_TEST_SUITE_P (Buses, SlowBridgeBusTest,
                          ::testing::Values (BridgeBus { "AnswersLate", 4000 }, BridgeBus { "NeverAnswers", -1 }),
                          [] (const auto& bus) { return std::string (bus.param.name); });

TEST (AccessibilitySwitchedOnLater, TheTreeIsPublishedThen)
{
    const AccessibilityBus bus (false);
    ASSERT_TRUE (bus.isRunning());
    FixtureMedium medium;
    medium.addShippedResources();
    LauncherProcess launcher (medium.launcher(), AccessibilityBus::sessionEnvironment());
    const auto window = TestScreen::waitForWindow (title);
    ASSERT_NE (window, 0u);

    // The launcher has found accessibility off, and has not loaded the bridge.
    ASSERT_FALSE (librariesAfterSettling (window).contains ("libatk-bridge"));

    // A screen reader starting now switches it on, as Orca does.
    ASSERT_TRUE (AccessibilityBus::setEnabled (true));

    AtspiClient::connect();
    const auto application = findApplication (title);
    ASSERT_NE (application, nullptr);
    EXPECT_NE (findChild (application, ATSPI_ROLE_FRAME, title), nullptr);

    clickQuit (window);
    EXPECT_EQ (launcher.waitForExit (5000), 0);
}
