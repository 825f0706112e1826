#include "PanelIcon.h"

namespace
{
constexpr auto placement = juce::RectanglePlacement::centred;

void drawFitted (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area)
{
    g.drawImage (picture, area.toFloat(), placement, false);
}
} // namespace

PanelIcon::PanelIcon (const void* pngData, size_t pngSize)
    : m_pngData (pngData), m_pngSize (pngSize)
{
}

void PanelIcon::draw (juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (area != m_pictureArea || pixelScale != m_pictureScale)
    {
        m_picture = pictureFor (area, pixelScale);
        m_pictureArea = area;
        m_pictureScale = pixelScale;
    }

    drawFitted (g, m_picture, area);
}

juce::Image PanelIcon::pictureFor (juce::Rectangle<int> area, float pixelScale) const
{
    // Decoded without the framework's image cache, which would keep the full-size copy.
    auto decoded = juce::ImageFileFormat::loadFrom (m_pngData, m_pngSize);
    const auto shown = (juce::Point<float> ((float) area.getWidth(), (float) area.getHeight()) * pixelScale).roundToInt();

    // A whole-number scale only: elsewhere the kept picture would fall between pixels and be
    // resampled a second time.
    if (decoded.isNull() || pixelScale != std::floor (pixelScale)
        || shown.x * shown.y >= decoded.getWidth() * decoded.getHeight())
        return decoded;

    juce::Image picture (juce::Image::ARGB, shown.x, shown.y, true);
    juce::Graphics g (picture);
    drawFitted (g, decoded, picture.getBounds());
    return picture;
}
