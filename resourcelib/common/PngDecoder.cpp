#include "PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace
{
constexpr int bytesPerPixel = 4;

struct Source
{
    const unsigned char* data;
    size_t size;
    size_t position;
};

void readFromSource (png_structp png, png_bytep into, png_size_t length)
{
    auto& source = *static_cast<Source*> (png_get_io_ptr (png));

    if (length > source.size - source.position)
        png_error (png, "picture is truncated");

    std::memcpy (into, source.data + source.position, length);
    source.position += length;
}

void leaveOnError (png_structp png, png_const_charp)
{
    png_longjmp (png, 1);
}

void ignoreWarning (png_structp, png_const_charp) {}

/** Owns libpng's reader for one picture. */
struct Reader
{
    Reader()
        : png (png_create_read_struct (PNG_LIBPNG_VER_STRING, nullptr, leaveOnError, ignoreWarning)),
          info (png != nullptr ? png_create_info_struct (png) : nullptr)
    {
    }

    ~Reader()
    {
        png_destroy_read_struct (&png, &info, nullptr);
    }

    png_structp png;
    png_infop info;
};

// libpng leaves these two on any error through longjmp into their own setjmp, so nothing in
// them may need destroying.

/** Reads the header and asks for 8-bit RGBA rows; false on a libpng error or a picture
    larger than maximumSide either way. */
bool readHeader (png_structp png, png_infop info, Source* source, int maximumSide, png_uint_32* width, png_uint_32* height)
{
    if (setjmp (png_jmpbuf (png)) != 0)
        return false;

    png_set_read_fn (png, source, readFromSource);
    png_set_user_limits (png, (png_uint_32) maximumSide, (png_uint_32) maximumSide);
    png_read_info (png, info);

    png_set_expand (png);
    png_set_strip_16 (png);
    png_set_gray_to_rgb (png);
    png_set_filler (png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling (png);
    png_read_update_info (png, info);

    *width = png_get_image_width (png, info);
    *height = png_get_image_height (png, info);
    return png_get_rowbytes (png, info) == (size_t) *width * bytesPerPixel;
}

bool readRows (png_structp png, png_bytepp rows)
{
    if (setjmp (png_jmpbuf (png)) != 0)
        return false;

    png_read_image (png, rows);
    return true;
}
} // namespace

juce::Image PngDecoder::decode (const void* data, size_t size, int maximumSide)
{
    if (size < 8 || png_sig_cmp (static_cast<png_const_bytep> (data), 0, 8) != 0)
        return {};

    Reader reader;

    if (reader.info == nullptr)
        return {};

    Source source { static_cast<const unsigned char*> (data), size, 0 };
    png_uint_32 width = 0, height = 0;

    if (! readHeader (reader.png, reader.info, &source, maximumSide, &width, &height)
        || width == 0 || height == 0 || width > (png_uint_32) maximumSide || height > (png_uint_32) maximumSide)
        return {};

    const auto rowBytes = (size_t) width * bytesPerPixel;
    std::vector<png_byte> pixels (rowBytes * height);
    std::vector<png_bytep> rows (height);

    for (size_t y = 0; y < height; ++y)
        rows[y] = pixels.data() + y * rowBytes;

    if (! readRows (reader.png, rows.data()))
        return {};

    juce::Image image (juce::Image::ARGB, (int) width, (int) height, false);
    {
        const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < (int) height; ++y)
        {
            const auto* rgba = rows[(size_t) y];

            for (int x = 0; x < (int) width; ++x, rgba += bytesPerPixel)
                bitmap.setPixelColour (x, y, juce::Colour (rgba[0], rgba[1], rgba[2], rgba[3]));
        }
    }

    return image;
}
