// Position and size helpers of CWindow and the rectangle conversions.
#include "framework/Application.h"
#include "framework/Geometry.h"
#include "framework/UniqueHandle.h"
#include "framework/Window.h"

#include <gtest/gtest.h>

namespace {

// Checks window geometry on real STATIC windows, and counts how often an owning handle closes its
// value. Each window test builds a fresh parent and child through MakeWindows and compares results
// with the numbers given at creation. Destroying the parent takes the child with it. The handle
// test needs no window: its traits count closes in a global, which it sets to zero first.
struct Windows {
    HWND parent;
    HWND child;
};

Windows MakeWindows()
{
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 100, 50, 500, 400,
                                    nullptr, nullptr, nullptr, nullptr);
    HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 10, 20, 120, 60, parent, nullptr,
                                   nullptr, nullptr);
    return {parent, child};
}

}  // namespace

TEST(WindowGeometry, ChildEdgesAreInParentClientCoordinates)
{
    Windows w = MakeWindows();
    CWindow child;
    // Attached without ownership, since the test destroys the pair itself through the parent.
    child.Attach(w.child, false);
    EXPECT_EQ(10, child.Left());
    EXPECT_EQ(20, child.Top());
    EXPECT_EQ(120, child.Width());
    EXPECT_EQ(60, child.Height());

    // -1 keeps a coordinate or size as it is: the left edge goes to 30 and the top stays 20.
    child.MoveTo(30, -1);
    EXPECT_EQ(30, child.Left());
    EXPECT_EQ(20, child.Top());
    EXPECT_EQ(120, child.Width());

    child.Resize(200, -1);
    EXPECT_EQ(30, child.Left());
    EXPECT_EQ(200, child.Width());
    EXPECT_EQ(60, child.Height());  // a child's height is its outer height
    child.Resize(-1, 90);
    EXPECT_EQ(200, child.Width());
    EXPECT_EQ(90, child.Height());
    child.Detach();
    ::DestroyWindow(w.parent);
}

TEST(WindowGeometry, TopLevelResizeTakesAClientHeight)
{
    Windows w = MakeWindows();
    CWindow top;
    top.Attach(w.parent, false);
    EXPECT_EQ(100, top.Left());
    EXPECT_EQ(50, top.Top());
    // 300 is the height wanted inside the frame, so the outer window ends up taller than that.
    top.Resize(600, 300);
    RECT client = {};
    ::GetClientRect(w.parent, &client);
    EXPECT_EQ(300, client.bottom);
    EXPECT_EQ(600, top.Width());
    EXPECT_EQ(100, top.NormalLeft());
    top.Detach();
    ::DestroyWindow(w.parent);
}

TEST(RectConversion, RoundTripsThroughTheScreen)
{
    Windows w = MakeWindows();
    RECT rect = {5, 6, 50, 60};
    ClientToScreenRect(w.child, &rect);
    // The child's client corner on the screen is the expected shift: left 5 becomes 5 + origin.x.
    POINT origin = {0, 0};
    ::ClientToScreen(w.child, &origin);
    EXPECT_EQ(5 + origin.x, rect.left);
    EXPECT_EQ(60 + origin.y, rect.bottom);
    ScreenToClientRect(w.child, &rect);
    EXPECT_EQ(5, rect.left);
    EXPECT_EQ(6, rect.top);
    EXPECT_EQ(50, rect.right);
    EXPECT_EQ(60, rect.bottom);
    ::DestroyWindow(w.parent);
}

namespace {

int g_closed = 0;

struct CountingTraits {
    using Type = int;
    // Zero means no handle here, so the tests use only nonzero values.
    static Type Invalid() { return 0; }
    static void Close(Type) { ++g_closed; }
};

}  // namespace

TEST(UniqueHandle, ClosesOnceWhateverPathOwnershipTakes)
{
    g_closed = 0;
    {
        CUniqueHandle<CountingTraits> a(7);
        CUniqueHandle<CountingTraits> b(std::move(a));
        EXPECT_FALSE(a.IsValid());
        EXPECT_EQ(7, b.Get());
        CUniqueHandle<CountingTraits> c(9);
        c = std::move(b);     // 9 closed here
        EXPECT_EQ(1, g_closed);
        EXPECT_EQ(7, c.Get());
        // Release gives up 7 without closing it, so the end of the scope adds nothing to the
        // count.
        EXPECT_EQ(7, c.Release());
        EXPECT_FALSE(c.IsValid());
    }
    EXPECT_EQ(1, g_closed);   // the released one is the caller's
    {
        CUniqueHandle<CountingTraits> d(3);
        // Reset closes 3 at once, making the count 2; the end of the scope closes 4, making it 3.
        d.Reset(4);
        EXPECT_EQ(2, g_closed);
    }
    EXPECT_EQ(3, g_closed);
}
