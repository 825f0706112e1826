#include "DesktopScale.h"

void DesktopScale::apply (int, int)
{
    // The framework is aware of each monitor's scale on Windows and takes it from the system,
    // which bounds it by the monitor itself.
}
