#include "DesktopAccessibility.h"

#include "AccessibilityBusProbe.h"
#include "AccessibleTree.h"
#include "AtkLibrary.h"
#include "GLibMainContextPump.h"

#include <cstdlib>

namespace Tarvel
{

class DesktopAccessibility::Impl
{
public:
    Impl()
    {
        AccessibilityBusProbe::start ([self = juce::WeakReference<Impl> (this)] (const juce::String& address)
        {
            if (self != nullptr)
                self->publish (address);
        });
    }

    ~Impl()
    {
        m_tree.reset();
        m_pump.reset();
    }

private:
    void publish (const juce::String& accessibilityBusAddress)
    {
        // Whatever is waiting to be painted is painted first, so that loading and registering
        // never delays a frame.
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
            juce::ComponentPeer::getPeer (i)->performAnyPendingRepaintsNow();

        const auto* library = AtkLibrary::load();

        if (library == nullptr)
            return;

        // The bridge connects here at once; asking the session bus again would wait unbounded.
        setenv ("AT_SPI_BUS_ADDRESS", accessibilityBusAddress.toRawUTF8(), 1);

        m_pump = std::make_unique<GLibMainContextPump> (*library);
        m_tree = std::make_unique<AccessibleTree> (*library, *m_pump);

        if (! m_tree->publish())
        {
            m_tree.reset();
            m_pump.reset();
        }
    }

    std::unique_ptr<GLibMainContextPump> m_pump;
    std::unique_ptr<AccessibleTree> m_tree;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Impl)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Impl)
};

DesktopAccessibility::DesktopAccessibility()
    : m_impl (std::make_unique<Impl>())
{
}

DesktopAccessibility::~DesktopAccessibility() = default;

} // namespace Tarvel
