#pragma once

#include "MessageBoxPresenter.h"

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

/** The texts of one message box. */
struct ShownBox
{
    juce::String title, message, button;

    bool operator== (const ShownBox& other) const
    {
        return title == other.title && message == other.message && button == other.button;
    }
};

inline std::ostream& operator<< (std::ostream& stream, const ShownBox& box)
{
    return stream << "{ \"" << box.title << "\", \"" << box.message << "\", \"" << box.button << "\" }";
}

/** Keeps the boxes instead of showing them. The user closes each at once, unless the test
    leaves them open, to close them itself; onShow, when set, runs while a box is up. */
class RecordingPresenter : public TonmereSetup::MessageBoxPresenter
{
public:
    RecordingPresenter() = default;

    void show (const juce::String& title, const juce::String& message, const juce::String& buttonText,
               std::function<void()> whenDismissed) override
    {
        shown.push_back ({ title, message, buttonText });

        if (onShow != nullptr)
            onShow();

        if (whenDismissed == nullptr)
            return;

        if (leavesBoxesOpen)
            open.push_back (std::move (whenDismissed));
        else
            whenDismissed();
    }

    /** Closes the boxes left open, in the order they came. */
    void closeOpenBoxes()
    {
        for (const auto& close : std::exchange (open, {}))
            close();
    }

    std::vector<ShownBox> shown;
    std::function<void()> onShow;
    bool leavesBoxesOpen = false;
    std::vector<std::function<void()>> open;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingPresenter)
};
