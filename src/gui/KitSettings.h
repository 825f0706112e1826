#pragma once

#include "LookAndFeel/DefaultLookAndFeel.h"

/** Hands the kit what it takes from the launcher's package, each read once: the string table's
    language with the typeface that suits it and the close button's name for the look, and the
    package's pictures for the image catalogue. */
class KitSettings
{
public:
    /** Needs the shared resource manager, whose instance must outlive every later picture load. */
    static void apply (Tarvel::DefaultLookAndFeel& look);

private:
    KitSettings() = delete;
};
