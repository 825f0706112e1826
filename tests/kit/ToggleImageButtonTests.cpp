/*
 * Paints Tarvel::ToggleImageButton into images and checks the pixels: where the picture lands,
 * which colour a state gives it and how it blinks. The fixture writes the title-bar pictures
 * before a test body builds its buttons; a test then sizes a button, puts it in a state and paints
 * it. Blinking buttons share one BlinkTimer, so the blink tests expect it to run just while some
 * button blinks, and a button left blinking would upset the tests after it. The last test gets its
 * buttons from DefaultLookAndFeel and tells their pictures apart by size.
 */
#include "Controls/BlinkTimer.h"
#include "Controls/ToggleImageButton.h"
#include "LookAndFeel/DefaultLookAndFeel.h"
#include "PixelChecks.h"
#include "Resources/ImageId.h"
#include "TestPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using PixelChecks::pixelIs;

namespace
{
/** Buttons load their pictures through the shared catalogue, from the title-bar pictures:
    arrow 8 x 8, minimizeWindow 10 x 4, maximizeWindow 15 x 15 with a hole at (2, 2),
    closeWindow 16 x 16; all opaque red. */
class ToggleImageButtonTest : public ::testing::Test
{
protected:
    ToggleImageButtonTest() { m_package.writeTitleBarPictures(); }

    // At scale 1.0 one image pixel is one component pixel, so the tests can use button
    // coordinates. Static, so that TickRecorder can call it without a fixture object.
    static juce::Image paint (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }

private:
    TestPackage m_package;
};
}

TEST_F (ToggleImageButtonTest, CentresThePictureTruncatingTowardZero)
{
    struct Case { ImageId image; int width, height; juce::Rectangle<int> ink; };

    // The offset is half the spare room in integer division: (20 - 16) / 2 = 2 and (18 - 16) / 2 =
    // 1, and a width of 21 still gives 5 / 2 = 2. Rounding down instead of toward zero would put
    // the last picture at -3.
    const Case cases[] =
    {
        { imageCloseWindow,    20, 18, { 2, 1, 16, 16 } },
        { imageCloseWindow,    21, 18, { 2, 1, 16, 16 } },
        { imageMaximizeWindow, 10, 10, { 0, 0, 10, 10 } }    // (10 - 15) / 2 = -2, clipped
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "image " << (int) c.image << " in " << c.width << " x " << c.height);
        Tarvel::ToggleImageButton button (c.image, false);
        button.setSize (c.width, c.height);

        const auto image = paint (button);
        EXPECT_EQ (PixelChecks::inkBounds (image), c.ink);

        // The ink bounds cannot show the hole, since other pixels in the first row and column
        // still reach the edges.
        if (c.image == imageMaximizeWindow)
        {
            EXPECT_FALSE (PixelChecks::hasInk (image, 0, 0)) << "the hole at (2, 2) lands on (0, 0) at offset -2";
        }
    }
}

TEST_F (ToggleImageButtonTest, InksThePictureInTheStateColour)
{
    using Setup = std::function<void (Tarvel::ToggleImageButton&)>;
    struct Case { const char* name; Setup setUp; juce::uint32 expected; };

    // Disabled wins over pressed: both disabled rows keep the rest colour, at alpha a8. Press mode
    // gives a held button the toggled-on colour in place of 333333 and leaves the hover colour
    // alone.
    const Case cases[] =
    {
        { "at rest",         [] (auto&) {},                                                   0xff808080 },
        { "hovered",         [] (auto& b) { b.setState (juce::Button::buttonOver); },        0xffffffff },
        { "pressed",         [] (auto& b) { b.setState (juce::Button::buttonDown); },        0xff333333 },
        { "toggled on",      [] (auto& b) { b.setToggleState (true, juce::dontSendNotification); }, 0xff5ac4f1 },
        { "disabled",        [] (auto& b) { b.setEnabled (false); },                          0xa8808080 },
        { "disabled, down",  [] (auto& b) { b.setEnabled (false); b.setState (juce::Button::buttonDown); }, 0xa8808080 },
        { "press mode, held", [] (auto& b) { b.setHighlightWhileDown (true); b.setState (juce::Button::buttonDown); }, 0xff5ac4f1 },
        { "press mode, over", [] (auto& b) { b.setHighlightWhileDown (true); b.setState (juce::Button::buttonOver); }, 0xffffffff }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Tarvel::ToggleImageButton button (imageCloseWindow, false);
        // The 16 x 16 picture then covers x 2 to 17 and y 1 to 16, so (10, 9) lies well inside it.
        button.setSize (20, 18);
        c.setUp (button);

        // The picture is red; only its shape shows.
        EXPECT_TRUE (pixelIs (paint (button), 10, 9, juce::Colour (c.expected), 2));
    }
}

TEST_F (ToggleImageButtonTest, FollowsTheBlinkPhaseInBlinkMode)
{
    Tarvel::ToggleImageButton button (imageCloseWindow, false);
    button.setSize (20, 18);
    button.setBlinking (true);
    auto* timer = Tarvel::BlinkTimer::getInstance();

    // The phase is read from the timer on both passes, so it may start on or off. The second pass
    // looks after a tick made by hand, with no message loop running.
    for (auto tick = 0; tick < 2; ++tick)
    {
        const auto expected = juce::Colour (timer->getBlinkPhase() ? 0xff5ac4f1 : 0xff808080);
        EXPECT_TRUE (pixelIs (paint (button), 10, 9, expected)) << "tick " << tick;
        timer->timerCallback();
    }
}

TEST_F (ToggleImageButtonTest, BlinksThroughOneCycleOnTheSharedTimer)
{
    // Pixels at each tick of the running timer: on and off in turn, whichever comes first.
    class TickRecorder : public juce::ChangeListener
    {
    public:
        explicit TickRecorder (juce::Component& button) : m_button (button) {}

        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            // Painted inside the callback, so that the colour belongs to this tick and not to a
            // later one.
            colours.push_back (paint (m_button).getPixelAt (10, 9));
        }

        std::vector<juce::Colour> colours;

    private:
        // The button must outlive the recorder; the test declares it first, so it is destroyed
        // last.
        juce::Component& m_button;
    };

    Tarvel::ToggleImageButton button (imageCloseWindow, false);
    button.setSize (20, 18);
    button.setBlinking (true);

    auto* timer = Tarvel::BlinkTimer::getInstance();
    ASSERT_TRUE (timer->isTimerRunning());
    EXPECT_EQ (timer->getTimerInterval(), Tarvel::BlinkTimer::blinkIntervalMs);

    // No tick can slip in before the recorder listens, because timer callbacks wait for the
    // message loop, which first runs below.
    const auto before = paint (button).getPixelAt (10, 9);
    TickRecorder ticks (button);
    timer->addChangeListener (&ticks);

    // Two ticks are enough; the limit of 20 intervals allows for a slow machine. The count is
    // looked at after each 50 ms slice and must then be exactly two, so a slice must not let in a
    // third tick.
    for (auto waited = 0; ticks.colours.size() < 2 && waited < 20 * Tarvel::BlinkTimer::blinkIntervalMs; waited += 50)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    // Done before the assertion, which returns from the test when it fails and would leave the
    // shared timer with a pointer to a destroyed listener.
    timer->removeChangeListener (&ticks);
    ASSERT_EQ (ticks.colours.size(), 2u);

    // Starting from off, the two ticks must show on, then off; starting from on, they must show
    // off, then on.
    const juce::Colour off (0xff808080), on (0xff5ac4f1);
    EXPECT_TRUE (before == off || before == on) << before.toDisplayString (true);
    EXPECT_TRUE (PixelChecks::colourIs (ticks.colours[0], before == off ? on : off));
    EXPECT_TRUE (PixelChecks::colourIs (ticks.colours[1], before));

    button.setBlinking (false);
    EXPECT_FALSE (timer->isTimerRunning()) << "nothing else blinks";
}

TEST_F (ToggleImageButtonTest, LeavesTheBlinkTimerWhenDeletedOrStopped)
{
    auto* timer = Tarvel::BlinkTimer::getInstance();
    // Held by pointer so that it can be deleted while the second button goes on blinking.
    auto first = std::make_unique<Tarvel::ToggleImageButton> (imageCloseWindow, false);
    Tarvel::ToggleImageButton second (imageCloseWindow, false);
    first->setBlinking (true);
    second.setBlinking (true);

    first.reset();
    EXPECT_TRUE (timer->isTimerRunning()) << "the other button still blinks";

    second.setBlinking (false);
    EXPECT_FALSE (timer->isTimerRunning());

    {
        // Nothing calls setBlinking (false) here: the destructor alone has to release the timer.
        Tarvel::ToggleImageButton deletedWhileBlinking (imageCloseWindow, false);
        deletedWhileBlinking.setBlinking (true);
        EXPECT_TRUE (timer->isTimerRunning());
    }

    EXPECT_FALSE (timer->isTimerRunning());
}

TEST_F (ToggleImageButtonTest, FillsTheWholeButtonWithoutAPicture)
{
    // The wallpaper is not among the pictures the fixture writes, so the state colour, white for
    // hover, fills the bounds up to the corner.
    Tarvel::ToggleImageButton button (imageWallpaper, false);
    button.setSize (12, 10);
    button.setState (juce::Button::buttonOver);

    const auto image = paint (button);

    EXPECT_EQ (PixelChecks::inkBounds (image), juce::Rectangle<int> (12, 10));
    EXPECT_TRUE (pixelIs (image, 0, 0, juce::Colour (0xffffffff)));
}

TEST_F (ToggleImageButtonTest, MakesTitleBarButtonsFromTheirPictures)
{
    // In a 20 x 20 button each picture shows by its size.
    struct Case { int buttonType; juce::Rectangle<int> ink; };

    // The offsets tell the pictures apart: 10 x 4 lands at ((20 - 10) / 2, (20 - 4) / 2) = (5, 8).
    // The types 0, 3 and 5 are no single button of JUCE's, and all get the 8 x 8 arrow at (6, 6).
    const Case cases[] =
    {
        { juce::DocumentWindow::minimiseButton, { 5, 8, 10, 4 } },
        { juce::DocumentWindow::maximiseButton, { 2, 2, 15, 15 } },
        { 3,                                    { 6, 6, 8, 8 } },
        { juce::DocumentWindow::closeButton,    { 2, 2, 16, 16 } },
        { 0,                                    { 6, 6, 8, 8 } },
        { 5,                                    { 6, 6, 8, 8 } }
    };

    Tarvel::DefaultLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "button type " << c.buttonType);
        // The look and feel hands over a new button that the caller must delete.
        const std::unique_ptr<juce::Button> button (look.createDocumentWindowButton (c.buttonType));
        ASSERT_NE (dynamic_cast<Tarvel::ToggleImageButton*> (button.get()), nullptr);
        EXPECT_FALSE (button->getClickingTogglesState());

        button->setSize (20, 20);
        EXPECT_EQ (PixelChecks::inkBounds (paint (*button)), c.ink);
    }
}
