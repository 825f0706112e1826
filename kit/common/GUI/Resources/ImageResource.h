#pragma once

#include "ImageId.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Tarvel
{

/** The kit's catalogue of icon images: each image is read from the package on its first
    request and then shared by every widget that shows it. Message thread only. */
class ImageResource : public juce::DeletedAtShutdown
{
public:
    ImageResource();
    ~ImageResource() override;

    static ImageResource* getInstance();

    /** The cached image for id, loading it if it is not cached yet; the null image for an id
        out of range or a file that cannot be loaded (which is then tried again next time). */
    juce::Image getImage (ImageId id);

private:
    juce::Array<juce::Image> m_images;

    static ImageResource* _singletonInstance;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageResource)
};

} // namespace Tarvel
