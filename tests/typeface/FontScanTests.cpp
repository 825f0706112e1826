#include "LookAndFeel/DefaultLookAndFeel.h"
#include "TypefaceResolver.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace
{
/** A font folder whose every opening is recorded. The framework builds its font list from the
    folders in JUCE_FONT_PATH when that is set, so pointing it here shows whether it ever did. */
class WatchedFontFolder
{
public:
    WatchedFontFolder()
    {
        m_folder.createDirectory();
        const auto face = Tarvel::TypefaceResolver::findFace ("sans-serif", false, false, "");
        face.file.copyFileTo (m_folder.getChildFile ("face" + face.file.getFileExtension()));
        setenv ("JUCE_FONT_PATH", m_folder.getFullPathName().toRawUTF8(), 1);

        m_events = inotify_init1 (IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch (m_events, m_folder.getFullPathName().toRawUTF8(), IN_OPEN | IN_ACCESS);
    }

    ~WatchedFontFolder()
    {
        ::close (m_events);
        m_folder.deleteRecursively();
    }

    bool wasOpened() const
    {
        alignas (inotify_event) char buffer[4096];
        return ::read (m_events, buffer, sizeof (buffer)) > 0;
    }

private:
    juce::File m_folder { juce::File::createTempFile ("orlo-font-folder") };
    int m_events = -1;
};

/** Draws what the launcher shows with the kit's look: texts in the default sans, bold, named,
    serif and monospaced families, a character no face of the table covers, a title bar, the
    texts of a message box, a button, a drop-down and a menu entry. */
void drawEverythingWithTheKitLook (Tarvel::DefaultLookAndFeel& look)
{
    juce::Image image (juce::Image::ARGB, 400, 300, true);
    juce::Graphics g (image);

    const juce::Font fonts[] = { juce::Font (14.0f), juce::Font (16.0f, juce::Font::bold),
                                 juce::Font ("Hiragino Maru Gothic Pro", 13.6f, juce::Font::plain),
                                 juce::Font (juce::Font::getDefaultSerifFontName(), 14.0f, juce::Font::plain),
                                 juce::Font (juce::Font::getDefaultMonospacedFontName(), 14.0f, juce::Font::plain) };

    for (const auto& font : fonts)
    {
        g.setFont (font);
        g.drawText (juce::String::fromUTF8 ("Tonmere をインストール \xe0\xb8\x81"), 0, 0, 400, 20, juce::Justification::left);
    }

    juce::DocumentWindow window ("ORLO", juce::Colours::black, juce::DocumentWindow::closeButton, false);
    window.setSize (300, 100);
    window.paintEntireComponent (g, false);

    // A message box needs a display to lay itself out; its texts use these fonts and a button.
    for (const auto& font : { look.getAlertWindowTitleFont(), look.getAlertWindowMessageFont(), look.getAlertWindowFont() })
    {
        g.setFont (font);
        g.drawText ("The installer could not be found.", 0, 0, 300, 20, juce::Justification::left);
    }

    juce::TextButton button ("Close");
    button.setSize (80, 24);
    button.paintEntireComponent (g, false);

    juce::ComboBox combo;
    combo.setTextWhenNothingSelected ("Select a product");
    combo.setSize (130, 20);
    combo.paintEntireComponent (g, false);

    look.drawPopupMenuItem (g, { 0, 0, 200, 20 }, false, true, true, false, false, "All", {}, nullptr, nullptr);
}
} // namespace

// The framework's font list opens every font file of the system the first time it is built;
// every face the kit's look draws with must come without it.
TEST (FontScan, KitLookNeverBuildsTheFrameworksFontList)
{
    const WatchedFontFolder folder;

    {
        Tarvel::DefaultLookAndFeel look;
        look.setLanguage ("ja");
        look.setTextTypefaceName ("Hiragino Maru Gothic Pro");
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();

        drawEverythingWithTheKitLook (look);

        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    EXPECT_FALSE (folder.wasOpened());

    // The trap itself works: building the framework's list opens the folder.
    juce::Font::findAllTypefaceNames();
    EXPECT_TRUE (folder.wasOpened());
}
