#pragma once
// The reference for regular-expression hits: PCRE2's own global loop over
// the whole text, compiled as the handlers compile (multi-line, CR LF, LF
// and a lone CR as line ends) but matched by the interpreter alone, so that
// neither blocks nor the handler's resume points nor JIT are involved.

#include "engine/read/TextBlock.h"

#include <gtest/gtest.h>
#include <pcre2.h>

#include <memory>
#include <string>

// The non-empty matches, in order. After an empty match the same place is
// tried anchored for a non-empty one; failing that, the loop goes one
// character on, or two over a CR LF (which is one line end).
inline BlockHits GlobalLoopHits(const std::wstring& text, const std::wstring& pattern, bool caseSensitive)
{
    std::unique_ptr<pcre2_compile_context, void (*)(pcre2_compile_context*)> context(
        pcre2_compile_context_create(nullptr), pcre2_compile_context_free);
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANYCRLF);
    const uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_MULTILINE | PCRE2_NEVER_BACKSLASH_C |
                             (caseSensitive ? 0 : PCRE2_CASELESS);
    int error = 0;
    PCRE2_SIZE offset = 0;
    std::unique_ptr<pcre2_code, void (*)(pcre2_code*)> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error, &offset,
                      context.get()),
        pcre2_code_free);
    BlockHits hits;
    EXPECT_TRUE(code) << "the reference cannot compile the pattern";
    if (!code) return hits;
    std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr), pcre2_match_data_free);
    const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    const size_t n = text.size();
    const auto next = [&text, n](size_t p) {
        const bool pair = p + 1 < n && ((text[p] == L'\r' && text[p + 1] == L'\n') ||
                                        (IS_HIGH_SURROGATE(text[p]) && IS_LOW_SURROGATE(text[p + 1])));
        return p + (pair ? 2 : 1);
    };
    size_t p = 0;
    uint32_t flags = 0;
    while (p <= n) {
        const int rc = pcre2_match(code.get(), subject, n, p, flags, data.get(), nullptr);
        if (rc == PCRE2_ERROR_NOMATCH && flags != 0) {
            p = next(p);
            flags = 0;
            continue;
        }
        if (rc == PCRE2_ERROR_NOMATCH) break;
        EXPECT_GT(rc, 0) << "the reference's match failed at " << p;
        if (rc <= 0) break;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        if (ovector[1] > ovector[0]) {
            hits.push_back({ovector[0], ovector[1] - ovector[0]});
            p = ovector[1];
            flags = 0;
        } else {
            if (ovector[0] == n) break;
            // \K may report an empty match after a non-empty one at the same place.
            if (flags != 0 && ovector[0] == p) {
                p = next(p);
                flags = 0;
                continue;
            }
            p = ovector[0];
            flags = PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED;
        }
    }
    return hits;
}
