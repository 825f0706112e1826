#include "AlertWindowPresenter.h"

#include "LineBreaker.h"
#include "MainWindowSize.h"

#include <cmath>

namespace TonmereSetup
{
namespace
{
/** The box takes the keyboard focus before the window it covers hears from the desktop that
    it lost it, so the window keeps no note of where its focus was and, active again, gives it
    to its first control. The note is made here, for the framework to restore from. */
void noteFocusLeavingWindow (juce::Component& focused)
{
    if (auto* peer = focused.getPeer())
        peer->handleFocusLoss();
}

// The framework's alert window is its text's width plus an 80-pixel icon column and four
// 10-pixel gaps, and it breaks lines only at spaces.
constexpr int iconColumnAndGaps = 80 + 4 * 10;

/** The framework's alert window is never wider than seven tenths of the display that its
    first, empty bounds fall on. */
int displayLimit()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect ({}))
        return (int) ((float) display->userArea.getWidth() * 0.7f);

    return MainWindowSize::width;
}

/** The widest box: no wider than the launcher's window, frame included, nor than the display
    lets the framework make it. */
int widestBox()
{
    return juce::jmin (MainWindowSize::width, displayLimit());
}

/** The narrowest width at which the framework may lay the text out: it tries widths down to
    half of one it derives from the text's length, to balance the last two lines. Where the
    framework breaks lines at no-break spaces (its C library counts them as spaces on Windows),
    a line wider than that would be broken again. */
float narrowestLayout (const juce::String& wrapped, const juce::Font& font)
{
    const auto length = font.getStringWidth (wrapped);
    const auto side = (int) std::sqrt (font.getHeight() * (float) length);
    return (float) juce::jmin (300 + side * 2, displayLimit()) / 2.0f;
}
/** Gives the box's accessible label and description the text as written, in the form the
    framework gives them ("Title. message"). */
void readOutAs (juce::AlertWindow& box, const juce::String& message)
{
    const auto accessibleText = box.getName() + ". " + message;

    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            label->setText (accessibleText, juce::dontSendNotification);

    box.setDescription (accessibleText);
}
} // namespace

void AlertWindowPresenter::show (const juce::String& title, const juce::String& message, const juce::String& buttonText,
                                 std::function<void()> whenDismissed)
{
    const juce::Component::SafePointer<juce::Component> focused (juce::Component::getCurrentlyFocusedComponent());

    if (focused != nullptr)
        noteFocusLeavingWindow (*focused);

    // Made as the framework's own show() makes it, but read out as the message is written: the
    // framework would give a screen reader the laid-out text, with its no-break spaces and its
    // line breaks, as the box's label and description.
    const auto options = optionsFor (title, message, buttonText);
    m_boxes.emplace_back (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
        options.getTitle(), options.getMessage(), options.getButtonText (0), {}, {}, options.getIconType(), options.getNumButtons(), nullptr));
    auto& box = *m_boxes.back();
    readOutAs (box, message);

    // Modal to input without a nested loop: the message loop keeps answering the desktop and
    // a second launch while the box is up.
    box.enterModalState (true, juce::ModalCallbackFunction::create (
        [this, shown = juce::Component::SafePointer<juce::Component> (&box), focused, whenDismissed = std::move (whenDismissed)] (int)
        {
            // A box that went with its presenter has nobody waiting for it.
            if (shown == nullptr)
                return;

            // However the box was closed, the control that opened it has the focus again.
            if (focused != nullptr && focused->isShowing())
                focused->grabKeyboardFocus();

            remove (shown);

            if (whenDismissed != nullptr)
                whenDismissed();
        }), false);
}

void AlertWindowPresenter::remove (juce::Component* box)
{
    m_boxes.erase (std::remove_if (m_boxes.begin(), m_boxes.end(), [box] (const auto& b) { return b.get() == box; }), m_boxes.end());
}

juce::MessageBoxOptions AlertWindowPresenter::optionsFor (const juce::String& title, const juce::String& message,
                                                          const juce::String& buttonText)
{
    const auto messageFont = juce::LookAndFeel::getDefaultLookAndFeel().getAlertWindowMessageFont();
    const auto textWidth = (float) (widestBox() - iconColumnAndGaps);
    auto wrapped = LineBreaker::wrap (message, messageFont, textWidth);

    if (juce::CharacterFunctions::isWhitespace ((juce::juce_wchar) 0xa0))
        wrapped = LineBreaker::wrap (message, messageFont, juce::jmin (textWidth, narrowestLayout (wrapped, messageFont)));

    return juce::MessageBoxOptions()
        .withIconType (juce::MessageBoxIconType::WarningIcon)
        .withTitle (title)
        .withMessage (wrapped)
        .withButton (buttonText.isEmpty() ? TRANS ("OK") : buttonText);
}

} // namespace TonmereSetup
