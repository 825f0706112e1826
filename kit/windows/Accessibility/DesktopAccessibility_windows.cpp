#include "DesktopAccessibility.h"

namespace Tarvel
{
/** The framework publishes its accessibility tree through UI Automation itself on Windows:
    nothing is left to bridge. */
class DesktopAccessibility::Impl
{
};

DesktopAccessibility::DesktopAccessibility()
    : m_impl (std::make_unique<Impl>())
{
}

DesktopAccessibility::~DesktopAccessibility() = default;

} // namespace Tarvel
