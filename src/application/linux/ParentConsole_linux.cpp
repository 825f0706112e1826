/*
 * Defines attach() as empty, so callers need no platform check.
 */
#include "ParentConsole.h"

void ParentConsole::attach()
{
}
