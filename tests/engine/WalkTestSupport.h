#pragma once
// Running one finder over a fixture tree and waiting for its end.

#include "RecordingListener.h"
#include "TestTree.h"

#include "engine/Finder.h"

// A search of the whole tree below path with the given masks, subfolders included.
inline CFinder::FileFindParamsIn TreeParams(const std::wstring& path, const std::wstring& masks = L"*.*")
{
    CFinder::FileFindParamsIn params;
    params.path = path;
    params.file_name = masks;
    params.include_subfolders = true;
    return params;
}

inline void RunToEnd(CFinder& finder, const CFinder::FileFindParamsIn& params, bool replace = false)
{
    finder.SetParams(params);
    finder.Start(replace);
    finder.Wait();
}

inline void RunToEnd(CRecordingListener& listener, const CFinder::FileFindParamsIn& params, bool replace = false,
                     const FileHandlerConfig* config = nullptr)
{
    CFinder finder(&listener);
    if (config != nullptr) finder.SetHandlerConfig(*config);
    RunToEnd(finder, params, replace);
}
