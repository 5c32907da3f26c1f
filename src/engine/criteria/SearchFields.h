#pragma once
// The syntax of the path and file_name fields of a search: lists separated
// by ";", excluded folders with a leading "-", exclude masks with an odd
// number of leading "-".

#include <string>
#include <vector>

// Cuts at every ";". Empty pieces are entries, except after the last ";":
// "" gives none, "a;" one, ";a" and "a;;b" an empty entry first or second.
std::vector<std::wstring> SplitAtSemicolon(const std::wstring& text);

// Entries of path: those that begin with "-" go, without it, to excluded;
// every other entry, empty ones included, to folders, in order.
void SplitPathField(const std::wstring& path, std::vector<std::wstring>& folders,
                    std::vector<std::wstring>& excluded);

// Entries of file_name, empty ones dropped: of n leading "-" the first
// n - n / 2 are removed; an odd n makes an exclude mask. So "--x" is the
// include mask "-x" and a lone "-" the empty exclude mask.
void SplitNameMasks(const std::wstring& fileName, std::vector<std::wstring>& include,
                    std::vector<std::wstring>& exclude);
