// The data object, its format enumerator and the drop source as OLE sees them.
#include "shell/ClipboardFormats.h"
#include "shell/DataObject.h"
#include "shell/DropSource.h"
#include "shell/EnumFormatEtc.h"
#include "shell/FileDropList.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <vector>

namespace {

struct RecordingListener : IDataObjectListener {
    std::vector<DWORD> effects;
    void OnPasteSucceeded(DWORD effect) override { effects.push_back(effect); }
};

FORMATETC Format(CLIPFORMAT format, DWORD tymed = TYMED_HGLOBAL)
{
    return {format, nullptr, DVASPECT_CONTENT, -1, tymed};
}

// The returned pointer takes over the reference from Create. The listener is passed as a plain
// pointer, so it must outlive the data object or be dropped with ForgetListener.
CComPtr<CDataObject> MakeFileData(const std::vector<std::wstring>& paths, IDataObjectListener* listener)
{
    std::vector<CDataObject::Format> formats;
    formats.push_back({Format(CF_HDROP), BuildFileDropList(paths)});
    CDataObject* data = nullptr;
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so works
    // only in void functions.
    EXPECT_EQ(S_OK, CDataObject::Create(std::move(formats), listener, &data));
    return CComPtr<CDataObject>(data);
}

std::vector<BYTE> Bytes(HGLOBAL block)
{
    std::vector<BYTE> bytes(::GlobalSize(block));
    // A global block may be movable, so its address holds only while it is locked; the bytes are
    // copied out before the unlock.
    std::memcpy(bytes.data(), ::GlobalLock(block), bytes.size());
    ::GlobalUnlock(block);
    return bytes;
}

}  // namespace

TEST(FileDropList, TwoPathsMakeTheHeaderThenZeroEndedPathsThenAZero)
{
    CGlobalMemory block = BuildFileDropList({L"C:\\a.txt", L"C:\\b c\\d.txt"});
    ASSERT_TRUE(block.IsValid());
    std::vector<BYTE> bytes = Bytes(block.Get());
    // The paths have 8 and 12 characters, each with a closing zero, and the last zero makes 23; at
    // 2 bytes each that is 46, and the 20-byte header brings it to 66.
    ASSERT_EQ(66u, bytes.size());
    DROPFILES header;
    std::memcpy(&header, bytes.data(), sizeof header);
    EXPECT_EQ(20u, header.pFiles);
    EXPECT_EQ(0, header.pt.x);
    EXPECT_EQ(0, header.pt.y);
    EXPECT_FALSE(header.fNC);
    EXPECT_TRUE(header.fWide);
    std::wstring list(reinterpret_cast<const wchar_t*>(bytes.data() + 20), 23);
    EXPECT_EQ(std::wstring(L"C:\\a.txt\0C:\\b c\\d.txt\0\0", 23), list);
}

TEST(FileDropList, ReadBackInOrderWholeAtAnyLength)
{
    // In the last row 259 letters after the drive and backslash make 262 characters, past MAX_PATH
    // (260), so a reader with a fixed buffer would cut the path short.
    const std::vector<std::wstring> cases[] = {
        {L"C:\\only.txt"},
        {L"C:\\a.txt", L"C:\\b c\\d.txt", L"D:\\x\\y\\z"},
        {L"C:\\" + std::wstring(259, L'n'), L"C:\\" + std::wstring(600, L'm')},   // longer than a path buffer
    };
    for (const std::vector<std::wstring>& paths : cases) {
        SCOPED_TRACE(testing::Message() << paths.size() << " paths, first " << paths[0].size() << " long");
        CGlobalMemory block = BuildFileDropList(paths);
        ASSERT_TRUE(block.IsValid());
        // Starts at 1 for the zero that ends the list. The single path of the first row has 11
        // characters, so 1 + 12 = 13, which is 26 bytes after the header.
        size_t characters = 1;
        for (const std::wstring& path : paths)
            characters += path.size() + 1;
        EXPECT_EQ(sizeof(DROPFILES) + characters * sizeof(wchar_t), ::GlobalSize(block.Get()));
        EXPECT_EQ(paths, ReadFileDropList(block.Get()));
    }
}

TEST(DataObject, GivesACopyOfTheFileListForHGlobalOnly)
{
    CComPtr<CDataObject> data = MakeFileData({L"C:\\a.txt"}, nullptr);
    // The caller lists every medium it can take, so the object has to test for the HGLOBAL bit,
    // not for equality, and answer with the one it used.
    FORMATETC request = Format(CF_HDROP, TYMED_HGLOBAL | TYMED_ISTREAM);
    STGMEDIUM medium = {};
    ASSERT_EQ(S_OK, data.Get()->GetData(&request, &medium));
    EXPECT_EQ(DWORD(TYMED_HGLOBAL), medium.tymed);
    // Null means that the receiver owns the block and ReleaseStgMedium frees it.
    EXPECT_EQ(nullptr, medium.pUnkForRelease);
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\a.txt"}, ReadFileDropList(medium.hGlobal));
    STGMEDIUM second = {};
    ASSERT_EQ(S_OK, data.Get()->GetData(&request, &second));
    EXPECT_NE(medium.hGlobal, second.hGlobal);   // each caller owns its own block
    ::ReleaseStgMedium(&medium);
    ::ReleaseStgMedium(&second);

    struct Case { const char* name; FORMATETC format; };
    FORMATETC thumbnail = Format(CF_HDROP);
    thumbnail.dwAspect = DVASPECT_THUMBNAIL;
    const Case refused[] = {
        {"CF_HDROP as a stream only", Format(CF_HDROP, TYMED_ISTREAM)},
        {"text", Format(CF_UNICODETEXT)},
        {"another aspect", thumbnail},
        {"a preferred effect a copy does not offer", Format(PreferredDropEffectFormat())},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        FORMATETC format = c.format;
        EXPECT_EQ(DV_E_FORMATETC, data.Get()->GetData(&format, &medium));
        EXPECT_EQ(DV_E_FORMATETC, data.Get()->QueryGetData(&format));
    }
    EXPECT_EQ(S_OK, data.Get()->QueryGetData(&request));
    EXPECT_EQ(DV_E_FORMATETC, data.Get()->GetDataHere(&request, &medium));
}

TEST(DataObject, InterfacesAndTheCallsItDoesNotOffer)
{
    CComPtr<CDataObject> data = MakeFileData({L"C:\\a.txt"}, nullptr);
    void* object = nullptr;
    EXPECT_EQ(S_OK, data.Get()->QueryInterface(IID_IUnknown, &object));
    // A successful QueryInterface adds a reference, which must be given back or the object would
    // never be freed.
    static_cast<IUnknown*>(object)->Release();
    EXPECT_EQ(S_OK, data.Get()->QueryInterface(IID_IDataObject, &object));
    static_cast<IUnknown*>(object)->Release();
    EXPECT_EQ(E_NOINTERFACE, data.Get()->QueryInterface(IID_IDropSource, &object));
    // The variable still held the address from the call before, so null shows that the refusal
    // cleared it, as COM requires.
    EXPECT_EQ(nullptr, object);
    DWORD connection = 0;
    EXPECT_EQ(OLE_E_ADVISENOTSUPPORTED, data.Get()->DAdvise(nullptr, 0, nullptr, &connection));
    EXPECT_EQ(OLE_E_ADVISENOTSUPPORTED, data.Get()->DUnadvise(0));
    FORMATETC in = Format(CF_HDROP), out = Format(CF_HDROP);
    // Any address other than null will do, as the test never follows it: the method has to clear
    // ptd even though it is not implemented.
    out.ptd = reinterpret_cast<DVTARGETDEVICE*>(&in);
    EXPECT_EQ(E_NOTIMPL, data.Get()->GetCanonicalFormatEtc(&in, &out));
    EXPECT_EQ(nullptr, out.ptd);
    EXPECT_EQ(E_INVALIDARG, CDataObject::Create({}, nullptr, nullptr));
}

TEST(DataObject, PasteSucceededReachesTheListenerWithItsValue)
{
    RecordingListener listener;
    CComPtr<CDataObject> data = MakeFileData({L"C:\\a.txt"}, &listener);
    struct Case { CLIPFORMAT format; DWORD value; HRESULT answer; };
    const Case cases[] = {
        {PasteSucceededFormat(), DROPEFFECT_MOVE, S_OK},
        {PasteSucceededFormat(), DROPEFFECT_COPY, S_OK},
        {PasteSucceededFormat(), DROPEFFECT_NONE, S_OK},
        {PerformedDropEffectFormat(), DROPEFFECT_MOVE, S_OK},   // accepted, decides nothing
        {CF_HDROP, DROPEFFECT_MOVE, E_NOTIMPL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " value " << c.value);
        FORMATETC format = Format(c.format);
        STGMEDIUM medium = {};
        medium.tymed = TYMED_HGLOBAL;
        // Release gives the block up, so from here it belongs to the medium. With TRUE a
        // successful SetData takes it over; after a refusal it is still the caller's, which is why
        // the loop then frees it.
        medium.hGlobal = MakeDropEffectBlock(c.value).Release();
        EXPECT_EQ(c.answer, data.Get()->SetData(&format, &medium, TRUE));
        if (FAILED(c.answer))
            ::ReleaseStgMedium(&medium);
    }
    // Five calls leave three entries, in the order of the calls: the performed effect is accepted
    // without reaching the listener, and CF_HDROP is refused.
    EXPECT_EQ((std::vector<DWORD>{DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_NONE}), listener.effects);

    // After this a report is still answered with S_OK but goes nowhere, so the count stays at 3.
    data.Get()->ForgetListener();
    FORMATETC format = Format(PasteSucceededFormat());
    STGMEDIUM medium = {TYMED_HGLOBAL};
    CGlobalMemory block = MakeDropEffectBlock(DROPEFFECT_MOVE);
    medium.hGlobal = block.Get();
    EXPECT_EQ(S_OK, data.Get()->SetData(&format, &medium, FALSE));   // not released: still ours
    EXPECT_EQ(3u, listener.effects.size());
}

TEST(EnumFormatEtc, OneFormatThenFalseAndNothingToSet)
{
    CComPtr<CDataObject> data = MakeFileData({L"C:\\a.txt"}, nullptr);
    IEnumFORMATETC* none = nullptr;
    EXPECT_EQ(E_NOTIMPL, data.Get()->EnumFormatEtc(DATADIR_SET, &none));
    IEnumFORMATETC* raw = nullptr;
    ASSERT_EQ(S_OK, data.Get()->EnumFormatEtc(DATADIR_GET, &raw));
    CComPtr<IEnumFORMATETC> formats(raw);
    FORMATETC got[2] = {};
    ULONG fetched = 9;
    EXPECT_EQ(E_INVALIDARG, formats.Get()->Next(0, got, &fetched));
    // Two are asked for and one is there: the one is delivered, and S_FALSE says that the request
    // was not met in full.
    EXPECT_EQ(S_FALSE, formats.Get()->Next(2, got, &fetched));
    EXPECT_EQ(1u, fetched);
    EXPECT_EQ(CLIPFORMAT(CF_HDROP), got[0].cfFormat);
    EXPECT_EQ(DWORD(TYMED_HGLOBAL), got[0].tymed);
    EXPECT_EQ(-1, got[0].lindex);
    EXPECT_EQ(S_FALSE, formats.Get()->Next(1, got, &fetched));
    EXPECT_EQ(0u, fetched);
    EXPECT_EQ(S_OK, formats.Get()->Reset());
    EXPECT_EQ(S_OK, formats.Get()->Skip(1));
    EXPECT_EQ(S_FALSE, formats.Get()->Skip(1));
    // A clone starts at the position of its source, so without this reset it would have nothing to
    // give.
    EXPECT_EQ(S_OK, formats.Get()->Reset());
    IEnumFORMATETC* cloneRaw = nullptr;
    ASSERT_EQ(S_OK, formats.Get()->Clone(&cloneRaw));
    CComPtr<IEnumFORMATETC> clone(cloneRaw);
    // The count pointer may be null only when a single item is asked for.
    EXPECT_EQ(S_OK, clone.Get()->Next(1, got, nullptr));
    EXPECT_EQ(CLIPFORMAT(CF_HDROP), got[0].cfFormat);
}

TEST(EnumFormatEtc, CopiesTargetDevicesAndRefusesEmptyLists)
{
    IEnumFORMATETC* raw = nullptr;
    EXPECT_EQ(E_INVALIDARG, CEnumFormatEtc::Create(0, nullptr, &raw));
    FORMATETC format = Format(CF_HDROP);
    EXPECT_EQ(E_INVALIDARG, CEnumFormatEtc::Create(1, &format, nullptr));

    // A target device has a variable length, given by tdSize. Byte 20 lies past the 16 bytes of
    // the declared structure, so the marker survives only if the copy goes by tdSize (24) and not
    // by sizeof.
    alignas(DVTARGETDEVICE) BYTE device[24] = {};
    reinterpret_cast<DVTARGETDEVICE*>(device)->tdSize = sizeof device;
    device[20] = 0x5a;
    format.ptd = reinterpret_cast<DVTARGETDEVICE*>(device);
    ASSERT_EQ(S_OK, CEnumFormatEtc::Create(1, &format, &raw));
    CComPtr<IEnumFORMATETC> formats(raw);
    device[20] = 0;   // the enumerator kept its own copy
    FORMATETC got = {};
    ASSERT_EQ(S_OK, formats.Get()->Next(1, &got, nullptr));
    ASSERT_NE(nullptr, got.ptd);
    // The device handed out is not the test's buffer but memory the caller owns and must free with
    // CoTaskMemFree.
    EXPECT_NE(reinterpret_cast<DVTARGETDEVICE*>(device), got.ptd);
    EXPECT_EQ(sizeof device, got.ptd->tdSize);
    EXPECT_EQ(0x5a, reinterpret_cast<BYTE*>(got.ptd)[20]);
    ::CoTaskMemFree(got.ptd);
}

TEST(DropSource, EscapeCancelsReleasingTheLeftButtonDrops)
{
    IDropSource* raw = nullptr;
    ASSERT_EQ(S_OK, CDropSource::Create(&raw));
    CComPtr<IDropSource> source(raw);
    struct Case { BOOL escape; DWORD keys; HRESULT expected; };
    // Escape wins whatever the buttons are. Without it only the left button's bit counts: the
    // right button held alone still drops, and Shift beside the left button lets the drag go on.
    const Case cases[] = {
        {TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {TRUE, 0, DRAGDROP_S_CANCEL},
        {FALSE, 0, DRAGDROP_S_DROP},
        {FALSE, MK_RBUTTON, DRAGDROP_S_DROP},
        {FALSE, MK_LBUTTON, S_OK},
        {FALSE, MK_LBUTTON | MK_SHIFT, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "escape " << c.escape << " keys " << c.keys);
        EXPECT_EQ(c.expected, source.Get()->QueryContinueDrag(c.escape, c.keys));
    }
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source.Get()->GiveFeedback(DROPEFFECT_COPY));
    void* object = nullptr;
    EXPECT_EQ(E_NOINTERFACE, source.Get()->QueryInterface(IID_IDataObject, &object));
    EXPECT_EQ(E_INVALIDARG, CDropSource::Create(nullptr));
}
