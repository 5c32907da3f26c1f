// OLE for every test of this program, on the thread that runs them.
#include <gtest/gtest.h>
#include <ole2.h>

namespace {

class COleEnvironment : public testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr))); }
    void TearDown() override { ::OleUninitialize(); }
};

const testing::Environment* const g_ole = testing::AddGlobalTestEnvironment(new COleEnvironment);

}  // namespace
