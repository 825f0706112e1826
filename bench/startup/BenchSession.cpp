/*
 * Opens the display and creates the home folder for a bench run, then removes the folder and
 * closes the display at its end.
 */
#include "BenchSession.h"

#include <cstdio>

namespace
{
int ignoreErrors (Display*, XErrorEvent*) { return 0; }

Display* openDisplay()
{
    // Xlib's default handler would end the process on an error such as BadWindow.
    XSetErrorHandler (ignoreErrors);
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        std::fprintf (stderr, "No X display: run under xvfb-run -a\n");

    return display;
}
} // namespace

BenchSession::BenchSession()
    : m_display (openDisplay()), m_home (juce::File::createTempFile ("orlo-bench-home"))
{
    m_home.createDirectory();
}

BenchSession::~BenchSession()
{
    m_home.deleteRecursively();

    if (m_display != nullptr)
        XCloseDisplay (m_display);
}
