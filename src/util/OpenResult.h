#pragma once

namespace TonmereSetup
{

/** What came of handing a package to the desktop. The user is told different things: a
    system with no application for the package's type is not a damaged disc. */
enum class OpenResult
{
    /** A handler took the package. */
    opened,
    /** No application on this system opens the package's type. */
    noHandler,
    /** A handler was found but did not start, the file went, or the desktop did not answer. */
    startFailed
};

} // namespace TonmereSetup
