// The framework's reading of the desktop's XSETTINGS.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "DoubleClickInterval.h"

#include <juce_gui_basics/juce_gui_basics.h>

int DoubleClickInterval::milliseconds()
{
    // GNOME's, Xfce's and KDE's settings daemons publish it under this name.
    if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
        if (auto* settings = windowSystem->getXSettings())
            if (const auto setting = settings->getSetting ("Net/DoubleClickTime"); setting.isValid() && setting.integerValue > 0)
                return setting.integerValue;

    return juce::MouseEvent::getDoubleClickTimeout();
}
