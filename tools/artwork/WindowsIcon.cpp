/*
 * Builds the .ico bytes in memory: a header, one directory entry per size, then the PNGs. Each
 * entry needs its image's length and position, so the PNGs are encoded during the directory loop
 * and held back until it ends.
 */
#include "WindowsIcon.h"

namespace
{
juce::MemoryBlock pngOf (const juce::Image& picture, int size)
{
    // Comparing widths is enough because the picture is square; a 256-pixel source is encoded
    // unscaled at size 256.
    const auto scaled = picture.getWidth() == size ? picture
                                                   : picture.rescaled (size, size, juce::Graphics::highResamplingQuality);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (scaled, png);
    return png.getMemoryBlock();
}
} // namespace

juce::MemoryBlock WindowsIcon::from (const juce::Image& picture)
{
    constexpr int headerSize = 6;
    constexpr int entrySize = 16;
    const auto count = (int) std::size (sizes);

    juce::MemoryOutputStream file;
    file.writeShort (0);  // reserved
    file.writeShort (1);  // an icon, not a cursor
    file.writeShort ((short) count);

    juce::Array<juce::MemoryBlock> images;
    // Image data starts right after the directory: 6 + 16 * 4 = 70 for four sizes.
    auto offset = headerSize + entrySize * count;

    for (const auto size : sizes)
    {
        images.add (pngOf (picture, size));
        const auto& png = images.getReference (images.size() - 1);
        file.writeByte ((char) (size % 256));  // 256 is written as 0
        file.writeByte ((char) (size % 256));
        file.writeByte (0);                    // no palette
        file.writeByte (0);                    // reserved
        file.writeShort (1);                   // colour planes
        file.writeShort (32);                  // bits a pixel
        file.writeInt ((int) png.getSize());
        file.writeInt (offset);
        offset += (int) png.getSize();
    }

    // Must keep the entries' order and add no padding, or the recorded offsets would be wrong.
    for (const auto& png : images)
        file.write (png.getData(), png.getSize());

    return file.getMemoryBlock();
}
