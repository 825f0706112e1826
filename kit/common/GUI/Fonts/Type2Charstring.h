#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Tarvel
{

/** Draws a glyph's Type 2 charstring (the outlines of OpenType fonts with PostScript outlines)
    into a path, unhinted, with the points FreeType gives for the same glyph unscaled. */
class Type2Charstring
{
public:
    /** The bytes of subroutine number index (counted from 0); nothing when there is none. */
    using SubroutineSource = std::function<std::optional<std::vector<uint8_t>> (int index)>;

    struct Subroutines
    {
        SubroutineSource global, local;
        int globalCount = 0, localCount = 0;
    };

    /** The outline with font units multiplied by scale and y pointing down; nothing when the
        charstring is damaged or uses an operator read only by FreeType (accented-character
        composition, arithmetic). */
    static std::optional<juce::Path> outline (const std::vector<uint8_t>& charstring,
                                              const Subroutines& subroutines, float scale);

private:
    Type2Charstring() = delete;
};

} // namespace Tarvel
