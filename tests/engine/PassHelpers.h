#pragma once
// Runs content passes over test files with a stop event of its own.

#include "base/UniqueHandle.h"
#include "engine/match/ContentPass.h"
#include "engine/match/RegexpHandler.h"
#include "engine/match/TextFinder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

// Read blocks of the tests: small, so that small files cross many boundaries.
constexpr size_t kTestBlockBytes = 4096;

// How a pass asks for a stop: the event alone (tested before every block,
// as tests that set it need), or the flag beside it, as the finder's runs
// do: under Wine testing the event is a round trip to the server for every
// block, which the many passes of a reference test over small blocks pay
// dearly for on a busy machine.
enum class StopBy { Event, Flag };

class CPassRunner {
public:
    explicit CPassRunner(StopBy stopBy = StopBy::Event)
        : m_stop(::CreateEventW(nullptr, FALSE, FALSE, nullptr)), m_stopBy(stopBy)
    {
    }

    HANDLE StopEvent() const { return m_stop.Get(); }

    // The content test: ProcessFile without a match vector.
    bool Test(CTextFinder& handler, const ContentPassParams& params)
    {
        Prepare(handler);
        return ProcessFile(params, nullptr, handler);
    }

    // A match build: ProcessFile with a match vector.
    bool Build(CTextFinder& handler, const ContentPassParams& params, FileFindMatches& matches)
    {
        Prepare(handler);
        return ProcessFile(params, &matches, handler);
    }

private:
    void Prepare(CTextFinder& handler) const
    {
        handler.SetStopEvent(m_stop.Get());
        handler.SetStopFlag(m_stopBy == StopBy::Flag ? &m_stopFlag : nullptr);
    }

    CKernelHandle m_stop;
    StopBy m_stopBy;
    std::atomic<bool> m_stopFlag{false};
};

// A finder whose match builds decode and search every block: the reference
// for the builds that pass over blocks without a match.
template <typename Finder>
class CDecodingFinder : public Finder {
public:
    CByteScan* SkipScan() override { return nullptr; }
};

inline ContentPassParams PlainParams(const std::wstring& path, const std::wstring& pattern,
                                     bool caseSensitive = true, bool wholeWords = false)
{
    ContentPassParams params;
    params.path = path;
    params.pattern = pattern;
    params.case_sensitive = caseSensitive;
    params.whole_words = wholeWords;
    return params;
}

// The hits of a compiled pattern over text taken as one whole last block.
inline BlockHits WholeBlockHits(CRegexpHandler& handler, const std::wstring& text)
{
    TextBlock block;
    block.text = text.data();
    block.length = text.size();
    block.at_end = true;
    BlockHits hits;
    CKernelHandle stop(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    EXPECT_EQ(CRegexpHandler::MatchStatus::Done, handler.MatchBlock(block, hits, stop.Get()));
    return hits;
}
