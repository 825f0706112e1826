#pragma once

#include "MessageBoxPresenter.h"

#include <functional>
#include <ostream>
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

/** Keeps the boxes instead of showing them; onShow, when set, runs while a box would be up. */
class RecordingPresenter : public TonmereSetup::MessageBoxPresenter
{
public:
    RecordingPresenter() = default;

    void show (const juce::String& title, const juce::String& message, const juce::String& buttonText) override
    {
        shown.push_back ({ title, message, buttonText });

        if (onShow != nullptr)
            onShow();
    }

    std::vector<ShownBox> shown;
    std::function<void()> onShow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingPresenter)
};
