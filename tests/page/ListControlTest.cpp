// What a results list shows where its column header goes, before its first
// record and after: a header is shown only with columns, and a shown header
// paints every pixel of its band.
#include "ListHarness.h"
#include "framework/SelectObject.h"
#include "framework/UniqueHandle.h"
#include "page/FoundFilesListControl.h"
#include "page/ReasonFilesListControls.h"

#include <gtest/gtest.h>

namespace {

// The same value as a COLORREF and as a 32-bit DIB pixel (0x00RRGGBB).
constexpr COLORREF kUnpainted = RGB(255, 0, 255);

// Pixels of the window's client area its own painting leaves as they were:
// the window prints itself over a bitmap filled with kUnpainted.
int UnpaintedPixels(HWND window)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    CBitmapHandle bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    CMemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!bitmap.IsValid() || !dc.IsValid())
        return -1;
    CSelectObject selected(dc.Get(), bitmap.Get());
    CBrushHandle fill(::CreateSolidBrush(kUnpainted));
    ::FillRect(dc.Get(), &client, fill.Get());
    ::GdiFlush();
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT | PRF_ERASEBKGND);
    ::GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    int count = 0;
    for (LONG i = 0; i < client.right * client.bottom; ++i)
        count += (pixels[i] & 0xFFFFFF) == kUnpainted ? 1 : 0;
    return count;
}

// The list that shows records of the kind, and a first record for it.
std::unique_ptr<CFilesListControl> MakeListFor(FindResultKind kind)
{
    switch (kind) {
    case FindResultKind::Skipped: return std::make_unique<CSkippedFilesListControl>();
    case FindResultKind::Error: return std::make_unique<CErrorFilesListControl>();
    default: return std::make_unique<CFoundFilesListControl>();
    }
}

std::unique_ptr<FileFindResult> MakeRecordFor(FindResultKind kind)
{
    switch (kind) {
    case FindResultKind::Skipped: return MakeFailure(kind, FindReason::SkippedExtension, L"a.exe");
    case FindResultKind::Error: return MakeFailure(kind, FindReason::ErrorOpen, L"b.txt");
    default: return MakeFile(L"C:\\a", L"x.txt");
    }
}

enum class Fill { None, FirstRecord, Cleared };

struct HeaderStep {
    const char* name;
    Fill fill;
    bool shown;
};

}  // namespace

TEST(ListControl, ShowsAHeaderOnlyWithColumnsAndPaintsAllOfIt)
{
    const FindResultKind kinds[] = {FindResultKind::Found, FindResultKind::Skipped, FindResultKind::Error};
    const HeaderStep steps[] = {
        {"before the first record", Fill::None, false},  // no columns yet: no band at all
        {"with the first record", Fill::FirstRecord, true},
        {"cleared", Fill::Cleared, true},  // the columns stay, and so does their header
    };
    for (FindResultKind kind : kinds) {
        std::unique_ptr<CFilesListControl> list = MakeListFor(kind);
        CListHarness harness(*list);
        const HWND header = list->GetHeader();
        ASSERT_NE(nullptr, header);
        for (const HeaderStep& step : steps) {
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << ", " << step.name);
            if (step.fill == Fill::FirstRecord)
                harness.Add(MakeRecordFor(kind));
            if (step.fill == Fill::Cleared)
                list->Clear();
            const bool shown = ::IsWindowVisible(header) != FALSE;
            EXPECT_EQ(step.shown, shown);
            if (!shown)
                continue;
            RECT band = {};
            ::GetWindowRect(header, &band);
            EXPECT_GT(band.bottom - band.top, 0);
            EXPECT_EQ(0, UnpaintedPixels(header));
            if (step.fill == Fill::FirstRecord) {
                RECT firstRow = {};
                ListView_GetItemRect(harness.List(), 0, &firstRow, LVIR_BOUNDS);
                EXPECT_EQ(band.bottom - band.top, firstRow.top);  // the rows start below the header
            }
        }
    }
}
