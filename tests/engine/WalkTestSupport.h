#pragma once
// Running one finder over a fixture tree and waiting for its end.

#include "RecordingListener.h"
#include "TestTree.h"

#include "engine/criteria/CompileSearch.h"
#include "engine/walk/Finder.h"

#include <gtest/gtest.h>

// A search as a test describes it: the criteria, the run's request and the
// settings. A Matches run names its file in path.
struct TestSearch : SearchCriteria {
    RunRequest request;
    SearchSettings settings;
};

// The compiled search; a refusal fails the test (and gives null).
inline std::shared_ptr<const CompiledSearch> Compiled(const TestSearch& search, bool replace = false)
{
    RunRequest request = search.request;
    if (replace && request.mode == RunMode::Find) request.mode = RunMode::Replace;
    if (request.mode == RunMode::Matches && request.file.empty()) request.file = search.path;
    CompileResult compiled = CompileSearch(search, request, search.settings);
    EXPECT_TRUE(compiled.search) << "refused with string " << compiled.refusal.string_id;
    return compiled.search;
}

// A search of the whole tree below path with the given masks, subfolders included.
inline TestSearch TreeParams(const std::wstring& path, const std::wstring& masks = L"*.*")
{
    TestSearch params;
    params.path = path;
    params.file_name = masks;
    params.include_subfolders = true;
    return params;
}

inline void RunToEnd(CFinder& finder, const TestSearch& params, bool replace = false)
{
    finder.Start(Compiled(params, replace));
    finder.Wait();
}

inline void RunToEnd(CRecordingListener& listener, const TestSearch& params, bool replace = false,
                     const FileHandlerConfig* config = nullptr)
{
    CFinder finder(&listener);
    TestSearch run = params;
    if (config != nullptr) run.settings.handlers = *config;
    RunToEnd(finder, run, replace);
}

// The search as a front end that skipped CompileSearch would hand it over:
// for the engine's own defences against criteria that CompileSearch refuses.
inline std::shared_ptr<const CompiledSearch> Unchecked(const TestSearch& search, RunMode mode)
{
    auto compiled = std::make_shared<CompiledSearch>();
    compiled->criteria = search;
    compiled->request = search.request;
    compiled->request.mode = mode;
    compiled->settings = search.settings;
    compiled->pattern = search.text;
    compiled->replacement = search.replace_text;
    compiled->case_sensitive = search.case_sensitive;
    compiled->filters = MakeEntryFilters(search);
    return compiled;
}
