#include "AlertWindowPresenter.h"
#include "InstallerCatalogue.h"
#include "LineBreakOpportunity.h"
#include "MainWindowSize.h"
#include "ShippedTableLook.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace
{
using TonmereSetup::AlertWindowPresenter;

/** A desktop's window manager makes the atoms that the framework only looks up when it opens a
    window, and an application ignores the error that a missing one causes; this bare display
    has no window manager, and the test no such handler. The connection stays open for the run:
    a display whose last client leaves forgets its atoms. */
class WindowManagerAtoms : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_display = XOpenDisplay (nullptr);
        ASSERT_NE (m_display, nullptr);

        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                  "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
            XInternAtom (m_display, name, False);

        XSync (m_display, False);
    }

    void TearDown() override { XCloseDisplay (m_display); }

private:
    Display* m_display = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment (new WindowManagerAtoms);

/** The framework's alert window for a box, made and painted as the presenter shows it, with the
    look keeping the window's text layout. */
std::unique_ptr<juce::AlertWindow> paintedBox (ShippedTableLook& look, const juce::String& message)
{
    const auto options = AlertWindowPresenter::optionsFor (look.text ("Common_ErrorDialogTitle"), message,
                                                           look.text ("Button_Close"));
    std::unique_ptr<juce::AlertWindow> box (look.look().createAlertWindow (options.getTitle(), options.getMessage(),
                                                                          options.getButtonText (0), {}, {},
                                                                          options.getIconType(), options.getNumButtons(), nullptr));
    box->createComponentSnapshot (box->getLocalBounds());
    return box;
}

constexpr juce::juce_wchar noBreakSpace = 0xa0;

/** The length of the line's text up to where it may first break: its first word, or its first
    character in a language written without spaces. */
int firstPieceLength (const juce::String& line)
{
    int end = 1;

    while (end < line.length() && ! TonmereSetup::mayBreakBetween (line[end - 1], line[end]))
        ++end;

    return line.substring (0, end).trimEnd().length();
}

/** Each line of the box's message that another line of its paragraph follows, with the first
    word (or character) of that line added as the table's text has it. */
juce::StringArray linesWithTheNextPiece (const juce::String& boxMessage, const juce::String& tableText)
{
    const auto lines = juce::StringArray::fromLines (boxMessage.replaceCharacter (noBreakSpace, ' '));
    juce::StringArray extended;
    int next = 0;

    for (const auto& paragraph : juce::StringArray::fromLines (tableText))
    {
        juce::Array<int> starts;

        for (int position = 0; next < lines.size() && (starts.isEmpty() || position < paragraph.length()); ++next)
        {
            starts.add (paragraph.indexOf (position, lines[next]));
            position = starts.getLast() + lines[next].length();
        }

        for (int i = 0; i + 1 < starts.size(); ++i)
            extended.add (paragraph.substring (starts[i], starts[i + 1] + firstPieceLength (lines[next - starts.size() + i + 1])));
    }

    return extended;
}

/** Every box text the launcher shows when a package is missing or has no application. */
juce::StringArray missingPackageMessages (const ShippedTableLook& look)
{
    juce::StringArray messages;

    for (const auto& entry : TonmereSetup::InstallerCatalogue::entries())
        if (entry.notFoundKey != nullptr)
            messages.add (look.text (entry.notFoundKey));

    messages.add (look.text ("Setup_NoApplicationForInstaller").replace ("{package}", "Tonmere Recording Studio.pkg"));
    return messages;
}
} // namespace

// The framework lays out a box's text once more in a width of its own choosing, narrower than
// the presenter's: "found." and "and" stood alone on their lines. The lines the framework draws
// must be the presenter's, and none may leave room for the first word of the next.
TEST (AlertBox, EachMessageIsLaidOutOnceAtTheWidthTheBoxGivesIt)
{
    for (const auto* localisation : { "en", "de", "ja" })
    {
        ShippedTableLook look (localisation);
        const auto font = look.messageFont();

        for (const auto& message : missingPackageMessages (look))
        {
            SCOPED_TRACE (juce::String (localisation) + ": " + message);
            const auto boxMessage = AlertWindowPresenter::optionsFor ({}, message, {}).getMessage();
            const auto box = paintedBox (look, message);
            const auto& layout = look.alertLayout();

            // The title, the blank line below it, then the message's lines and no others.
            const auto lineCount = juce::StringArray::fromLines (boxMessage).size();
            ASSERT_EQ (layout.getNumLines(), 2 + lineCount) << boxMessage;

            // The box is its text's width, rounded down, plus the icon column and four gaps.
            const auto textWidth = (float) (box->getWidth() - 80 - 4 * 10);
            EXPECT_LE (box->getWidth(), MainWindowSize::width);

            for (int i = 0; i < lineCount; ++i)
                EXPECT_LT (layout.getLine (2 + i).getLineBoundsX().getLength(), textWidth + 1.0f) << "line " << i;

            for (const auto& extended : linesWithTheNextPiece (boxMessage, message))
                EXPECT_GT (font.getStringWidthFloat (extended.replaceCharacter (' ', noBreakSpace)), textWidth)
                    << "a line has room for the next word: " << extended;
        }
    }
}

// At twice the scale the display is half as wide for the framework, which allows a box seven
// tenths of it: the lines are made for that width rather than broken again.
TEST (AlertBox, ANarrowDisplayGetsLinesMadeForIt)
{
    struct DoubleScale
    {
        DoubleScale() { juce::Desktop::getInstance().setGlobalScaleFactor (2.0f); }
        ~DoubleScale() { juce::Desktop::getInstance().setGlobalScaleFactor (1.0f); }
    };

    ShippedTableLook look ("en");
    const DoubleScale scale;
    const auto allowed = (int) ((float) juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getWidth() * 0.7f);
    ASSERT_LT (allowed, MainWindowSize::width) << "the test display is too wide";

    const auto message = look.text ("Setup_TonmereRecordingStudioInstallerNotFound");
    const auto boxMessage = AlertWindowPresenter::optionsFor ({}, message, {}).getMessage();
    const auto box = paintedBox (look, message);

    EXPECT_LE (box->getWidth(), allowed);
    EXPECT_EQ (look.alertLayout().getNumLines(), 2 + juce::StringArray::fromLines (boxMessage).size()) << boxMessage;
}
