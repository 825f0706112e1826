#include "ImageResource.h"

namespace Tarvel
{

ImageResource* ImageResource::_singletonInstance = nullptr;

ImageResource::ImageResource()
{
    // Fixed size from the start, so a request never grows the cache.
    m_images.insertMultiple (0, juce::Image(), numImageIds);
}

ImageResource::~ImageResource() = default;

ImageResource* ImageResource::getInstance()
{
    if (_singletonInstance == nullptr)
        _singletonInstance = new ImageResource();

    return _singletonInstance;
}

void ImageResource::setImageSource (ImageSource source)
{
    m_source = std::move (source);
}

juce::Image ImageResource::getImage (ImageId id)
{
    // Taken as unsigned, a negative id is out of range too.
    const auto index = static_cast<unsigned int> (id);

    if (index >= static_cast<unsigned int> (numImageIds))
        return {};

    auto& entry = m_images.getReference (static_cast<int> (index));

    if (entry.isNull() && m_source != nullptr)
        entry = m_source (ImageFileName[index], "png");

    return entry;
}

} // namespace Tarvel
