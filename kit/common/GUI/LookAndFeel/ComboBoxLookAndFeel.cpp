/*
 * Defines a look identical to its base, plus the shared, initially empty index.
 */
#include "ComboBoxLookAndFeel.h"

namespace Tarvel
{

std::map<float, ComboBoxLookAndFeel*> ComboBoxLookAndFeel::m_instances;

ComboBoxLookAndFeel::ComboBoxLookAndFeel() = default;

ComboBoxLookAndFeel::~ComboBoxLookAndFeel() = default;

} // namespace Tarvel
