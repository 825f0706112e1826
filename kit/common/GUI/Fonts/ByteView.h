#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarvel
{

/** Big-endian fields of bytes read from a font file; a field beyond the end reads as 0, so
    a damaged table can give wrong numbers but never a read out of bounds. */
class ByteView
{
public:
    ByteView() = default;
    ByteView (const uint8_t* data, size_t size) : m_data (data), m_size (size) {}
    explicit ByteView (const std::vector<uint8_t>& bytes) : m_data (bytes.data()), m_size (bytes.size()) {}
    explicit ByteView (std::vector<uint8_t>&&) = delete;  // would outlive the bytes

    size_t size() const noexcept { return m_size; }
    bool holds (size_t offset, size_t count) const noexcept { return offset <= m_size && count <= m_size - offset; }

    uint32_t unsignedAt (size_t offset, size_t width) const noexcept
    {
        if (! holds (offset, width))
            return 0;

        uint32_t value = 0;

        for (size_t i = 0; i < width; ++i)
            value = (value << 8) | m_data[offset + i];

        return value;
    }

    uint8_t u8 (size_t offset) const noexcept { return (uint8_t) unsignedAt (offset, 1); }
    uint16_t u16 (size_t offset) const noexcept { return (uint16_t) unsignedAt (offset, 2); }
    int16_t s16 (size_t offset) const noexcept { return (int16_t) u16 (offset); }
    uint32_t u32 (size_t offset) const noexcept { return unsignedAt (offset, 4); }

    ByteView part (size_t offset, size_t count) const noexcept
    {
        return holds (offset, count) ? ByteView (m_data + offset, count) : ByteView();
    }

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

} // namespace Tarvel
