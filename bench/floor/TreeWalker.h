#pragma once
// The least a tree search must do on this platform: list every folder with
// FindFirstFileW/FindNextFileW and open every file and read it to the end in
// 64 KiB reads. It decodes and searches nothing, so its time is the floor a
// search of the same tree is measured against. The other actions split a
// search's cost into its parts: opening alone, reading through the C
// runtime's streams in 1 KiB blocks, decoding the ANSI code page to UTF-16
// and scanning the text, two zero-time waits on an event per file (a stop
// test before the entry and before its text), each a server call under Wine,
// and reads at explicit offsets through an OVERLAPPED structure.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CTreeWalker {
public:
    enum class Action { List, Open, Read, CrtRead, Decode, PollRead, OffsetRead };

    struct Counts {
        std::uint64_t files = 0;
        std::uint64_t folders = 0;
        std::uint64_t bytes = 0;
        std::uint64_t failures = 0;
        std::uint64_t hits = 0;
    };

    explicit CTreeWalker(Action action);
    ~CTreeWalker();
    CTreeWalker(const CTreeWalker&) = delete;
    CTreeWalker& operator=(const CTreeWalker&) = delete;

    // path: a folder in the long-path form ("\\?\C:\..."), without a final "\".
    void WalkFolder(const std::wstring& path);
    // Applies the action to one file; false when it cannot be opened.
    bool VisitFile(const std::wstring& path);
    const Counts& GetCounts() const { return m_counts; }
    // Every file the walk meets goes to sink instead of the action.
    void SetFileSink(std::function<void(const std::wstring&)> sink) { m_sink = std::move(sink); }

private:
    void VisitEntry(const std::wstring& folder, const WIN32_FIND_DATAW& data);
    bool OpenOnly(const std::wstring& path);
    bool ReadWhole(const std::wstring& path);
    bool ReadAtOffsets(const std::wstring& path);
    bool ReadThroughCrt(const std::wstring& path);
    void Decode(DWORD size);

    Action m_action;
    Counts m_counts;
    std::vector<char> m_buffer;
    std::vector<wchar_t> m_text;
    HANDLE m_event = nullptr;
    std::function<void(const std::wstring&)> m_sink;
};
