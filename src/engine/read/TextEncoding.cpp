/*
 * Byte-order marks by encoding number; take the length from MarkLengthOf, since NUL bytes in
 * UTF-32 marks end a C string early.
 */
#include "engine/read/TextEncoding.h"

size_t MarkLengthOf(TextEncoding encoding)
{
    static const size_t lengths[] = {0, 3, 2, 2, 4, 4};
    return lengths[encoding];
}

const char* MarkBytesOf(TextEncoding encoding)
{
    static const char* const marks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF",
                                        "\xFF\xFE\x00\x00", "\x00\x00\xFE\xFF"};
    return marks[encoding];
}
