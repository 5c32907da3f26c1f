#pragma once
// The least a tree search must do on this platform: list every folder with
// FindFirstFileW/FindNextFileW and, when asked, open every file and read it
// to the end in 64 KiB reads. It decodes and searches nothing, so its time is
// the floor a search of the same tree is measured against.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class CTreeWalker {
public:
    struct Counts {
        std::uint64_t files = 0;
        std::uint64_t folders = 0;
        std::uint64_t bytes = 0;
        std::uint64_t failures = 0;
    };

    explicit CTreeWalker(bool readFiles);

    // path: a folder in the long-path form ("\\?\C:\..."), without a final "\".
    void WalkFolder(const std::wstring& path);
    // Reads one file to its end; false when it cannot be opened.
    bool ReadFile(const std::wstring& path);
    const Counts& GetCounts() const { return m_counts; }

private:
    void VisitEntry(const std::wstring& folder, const WIN32_FIND_DATAW& data);

    bool m_readFiles;
    Counts m_counts;
    std::vector<char> m_buffer;
};
