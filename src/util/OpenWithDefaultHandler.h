#pragma once

#include "OpenGate.h"
#include "OpenResult.h"

#include <juce_core/juce_core.h>

namespace TonmereSetup
{

/** Asks the desktop to open file with the application that installs its type, as
    PackageApplication chooses it (never an archive manager), and returns without waiting for
    it. noHandler when no such application takes the file's type (or the desktop library is
    missing); startFailed when the
    file does not exist, the handler did not start, or the attempt was given up.

    The call may wait on the desktop (its session bus, the file's type) before the handler is
    started; gate, when given, can interrupt those waits from another thread, and once it has
    been given up no handler is started. */
OpenResult openWithDefaultHandler (const juce::File& file, OpenGate* gate = nullptr);

} // namespace TonmereSetup
