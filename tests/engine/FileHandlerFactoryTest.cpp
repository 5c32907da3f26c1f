#include "engine/walk/FileHandlerFactory.h"
#include "engine/match/TextFinder.h"
#include "engine/replace/TextReplacer.h"

#include <gtest/gtest.h>

namespace {

FileHandlerConfig Config(bool ignoreFiles, std::vector<std::wstring> skip, std::map<std::wstring, int> table)
{
    FileHandlerConfig config;
    config.ignore_files = ignoreFiles;
    config.skip_extensions = std::make_shared<const std::vector<std::wstring>>(std::move(skip));
    config.extension_handlers = std::move(table);
    return config;
}

TEST(FileHandlerFactory, HandlerNumberFromSkipListTableAndStar)
{
    struct Case { const char* name; FileHandlerConfig config; const wchar_t* extension; int expected; };
    const Case cases[] = {
        {"skip list in force, any case", Config(true, {L"jpg"}, {{L"*", 1}}), L"JPG", 0},
        {"skip list not in force", Config(false, {L"jpg"}, {{L"*", 1}}), L"jpg", 1},
        {"listed extension", Config(true, {}, {{L"*", 0}, {L"txt", 1}}), L"TXT", 1},
        {"star is not text", Config(true, {}, {{L"*", 0}, {L"txt", 1}}), L"c", 0},
        {"other numbers are kept", Config(true, {}, {{L"*", 1}, {L"mp3", 5}}), L"mp3", 5},
        {"empty extension takes the star", Config(true, {}, {{L"*", 1}}), L"", 1},
        {"no star at all", Config(true, {}, {{L"txt", 1}}), L"c", 0},
        {"a path's tail is not in the table", Config(true, {}, {{L"*", 1}}), L"b\\readme", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileHandlerFactory factory(nullptr);
        factory.SetConfig(c.config);
        EXPECT_EQ(c.expected, factory.HandlerNumber(c.extension));
        EXPECT_EQ(c.expected == 1, factory.GetFinder(c.extension, false) != nullptr);
    }
}

TEST(FileHandlerFactory, HandlersAreMadeOnceAndCarryTheStopEvent)
{
    HANDLE stop = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    CFileHandlerFactory factory(stop);
    CTextFinder* first = factory.GetFinder(L"txt", false);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, factory.GetFinder(L"c", false));
    EXPECT_EQ(stop, first->StopEvent());
    CTextReplacer* replacer = factory.GetReplacer(false);
    ASSERT_NE(nullptr, replacer);
    EXPECT_EQ(replacer, factory.GetReplacer(false));
    EXPECT_NE(static_cast<CTextFinder*>(replacer), first);
    EXPECT_EQ(stop, replacer->StopEvent());
    // The regular-expression handlers are objects of their own.
    CTextFinder* regexpFinder = factory.GetFinder(L"txt", true);
    CTextReplacer* regexpReplacer = factory.GetReplacer(true);
    ASSERT_NE(nullptr, regexpFinder);
    ASSERT_NE(nullptr, regexpReplacer);
    EXPECT_NE(first, regexpFinder);
    EXPECT_NE(replacer, regexpReplacer);
    EXPECT_EQ(regexpFinder, factory.GetFinder(L"c", true));
    EXPECT_EQ(stop, regexpFinder->StopEvent());
    ::CloseHandle(stop);
}

}  // namespace
