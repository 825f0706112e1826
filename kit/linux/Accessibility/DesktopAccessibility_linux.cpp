#include "DesktopAccessibility.h"

#include "AccessibilityBusProbe.h"
#include "AccessibleTree.h"
#include "AtkLibrary.h"
#include "BridgeThread.h"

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
        // The bridge first: it stops reading the tree and, once gone, announces nothing more.
        m_bridge.reset();
        m_tree.reset();
    }

private:
    void publish (const juce::String& accessibilityBusAddress)
    {
        // Whatever is waiting to be painted is painted first, so that loading the libraries
        // never delays a frame.
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
            juce::ComponentPeer::getPeer (i)->performAnyPendingRepaintsNow();

        const auto* library = AtkLibrary::load();

        if (library == nullptr)
            return;

        // The bridge connects here at once; asking the session bus again would wait unbounded.
        setenv ("AT_SPI_BUS_ADDRESS", accessibilityBusAddress.toRawUTF8(), 1);

        m_tree = std::make_unique<AccessibleTree> (*library);
        m_bridge = std::make_unique<BridgeThread> (*library, m_tree->getRootObject(),
                                                   [self = juce::WeakReference<Impl> (this)] (bool started)
                                                   {
                                                       if (self != nullptr)
                                                           self->bridgeStarted (started);
                                                   });
    }

    void bridgeStarted (bool started)
    {
        if (started)
        {
            m_tree->startPublishing();
            return;
        }

        m_bridge.reset();
        m_tree.reset();
    }

    std::unique_ptr<AccessibleTree> m_tree;
    std::unique_ptr<BridgeThread> m_bridge;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Impl)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Impl)
};

DesktopAccessibility::DesktopAccessibility()
    : m_impl (std::make_unique<Impl>())
{
}

DesktopAccessibility::~DesktopAccessibility() = default;

} // namespace Tarvel
