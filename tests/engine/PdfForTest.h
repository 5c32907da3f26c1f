#pragma once
// Tiny PDF files for tests, written from a table of objects, so that no test
// carries a binary fixture.

#include <string>
#include <vector>

// The objects' bodies, numbered from 1 in the order given; object 1 is the
// catalog. `trailer` is added inside the trailer dictionary.
std::string WritePdfForTest(const std::vector<std::string>& objects, const std::string& trailer = {});

// A document whose pages show these lines in Helvetica, top to bottom; a
// page without lines draws a line and no text.
std::string MakePdfForTest(const std::vector<std::vector<std::string>>& pages, const std::string& trailer = {},
                           const std::vector<std::string>& extraObjects = {});
