#pragma once
// Builds the bytes of a text in each of the six encodings, independently of
// the engine's encoder, for fixtures.

#include "engine/read/TextEncoding.h"

#include <string>

// The bytes of text in encoding, without a byte-order mark.
std::string EncodeForTest(TextEncoding encoding, const std::wstring& text);
// The same, preceded by the encoding's byte-order mark.
std::string WithMark(TextEncoding encoding, const std::wstring& text);
