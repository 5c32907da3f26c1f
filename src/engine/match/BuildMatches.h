#pragma once
// Turns the hits of one file into the match records of the preview: a short
// context line around each match, with the match's place in it. Called while
// the handler's reader is still open on the file; a context that cannot be
// read leaves its part empty, the match is still recorded.

#include "engine/records/FindRecords.h"
#include "engine/read/TextBlock.h"
#include "engine/match/TextFinder.h"

// The hits are used up: their old texts move into the records.
void BuildMatches(TextHits&& hits, CTextFinder& handler, FileFindMatches& matches);

// The context of one match from the text before it and the text from its
// start on: the head trimmed to about one word, line ends and tabs shown as
// spaces, "..." appended. offset: where the match begins in the result.
std::wstring MatchContext(const std::wstring& before, const std::wstring& after, int& offset);
