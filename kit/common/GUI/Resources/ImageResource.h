#pragma once

#include "ImageId.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Tarvel
{

/** The kit's catalogue of icon images: each image is read from the application's image source
    on its first request and then shared by every widget that shows it. Message thread only. */
class ImageResource : public juce::DeletedAtShutdown
{
public:
    ImageResource();
    ~ImageResource() override;

    static ImageResource* getInstance();

    /** Reads a picture by its base name and file type; the null image when it cannot. */
    using ImageSource = std::function<juce::Image (const juce::String& name, const juce::String& type)>;

    /** Where pictures not cached yet are read from; without a source each is the null image. */
    void setImageSource (ImageSource source);

    /** The cached image for id, loading it if it is not cached yet; the null image for an id
        out of range or a file that cannot be loaded (which is then tried again next time). */
    juce::Image getImage (ImageId id);

private:
    juce::Array<juce::Image> m_images;
    ImageSource m_source;

    static ImageResource* _singletonInstance;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageResource)
};

} // namespace Tarvel
