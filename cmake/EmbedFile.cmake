# Writes a file's bytes as a C++ array in namespace BinaryData, as juce_add_binary_data does, but
# without its juceaide helper: Debian's is prebuilt for one release and does not start on the
# older system the release is built in. Run as a script (cmake -P) with
#   INPUT   the file to embed          NAME    the array's name (its size is NAME + "Size")
#   HEADER  the header to write        SOURCE  the source file to write
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
# Sixteen bytes a line, each as 0xNN.
string(REGEX REPLACE "................................" "\\0\n" bytes "${bytes}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")

file(WRITE "${HEADER}" "// Generated from ${INPUT} at build time.
#pragma once

namespace BinaryData
{
    extern const char* ${NAME};
    extern const int ${NAME}Size;
}
")
file(WRITE "${SOURCE}" "// Generated from ${INPUT} at build time.
#include \"BinaryData.h\"

namespace BinaryData
{
    static const unsigned char ${NAME}Bytes[] = {
${bytes}
    };

    const char* ${NAME} = reinterpret_cast<const char*> (${NAME}Bytes);
    const int ${NAME}Size = ${size};
}
")
