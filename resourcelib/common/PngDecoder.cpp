#include "PngDecoder.h"

#include <png.h>

namespace
{
// JUCE's ARGB pixels lie in memory in the machine's byte order, with premultiplied colours.
#if JUCE_BIG_ENDIAN
constexpr auto pixelLayout = PNG_FORMAT_ARGB;
#else
constexpr auto pixelLayout = PNG_FORMAT_BGRA;
#endif

/** Owns libpng's reader for one picture; libpng leaves every error by its own jump and
    reports it as a false result. */
struct Reader
{
    Reader() { image.version = PNG_IMAGE_VERSION; }
    ~Reader() { png_image_free (&image); }

    png_image image {};
};
} // namespace

juce::Image PngDecoder::decode (const void* data, size_t size, int maximumSide)
{
    Reader reader;
    auto& header = reader.image;

    if (png_image_begin_read_from_memory (&header, data, size) == 0
        || header.width == 0 || header.height == 0
        || header.width > (png_uint_32) maximumSide || header.height > (png_uint_32) maximumSide)
        return {};

    header.format = pixelLayout;
    juce::Image image (juce::Image::ARGB, (int) header.width, (int) header.height, false);
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readWrite);

    // Rows are written straight into the image; the stride counts 8-bit components, that is bytes.
    if (png_image_finish_read (&header, nullptr, bitmap.data, bitmap.lineStride, nullptr) == 0)
        return {};

    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            reinterpret_cast<juce::PixelARGB*> (bitmap.getPixelPointer (x, y))->premultiply();

    return image;
}
