#pragma once

#include "Gio.h"

namespace TonmereSetup
{

/** The desktop application that installs a package, chosen by the package's type: the type's
    default unless it is an archive tool or a file manager, else the first recommended
    application that the desktop files as a system or package-management tool. A new reference,
    or null where none would. The type is the file's own where the file can be read, else the
    one its name gives. */
GAppInfo* chooseInstallerApplication (const Gio& gio, GFile* package, GCancellable* cancellable);

} // namespace TonmereSetup
