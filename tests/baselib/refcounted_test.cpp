#include "baselib/core/refcounted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recordingconsole.h"

namespace {

class Counted : public RefCounted {
 public:
  void OnFinalRelease() override { ++destroyed; }
  int destroyed = 0;
};

TEST(RefCounted, LastReleaseCallsTheDestroyHookOnce) {
  Counted c;
  EXPECT_EQ(c.GetRefCount(), 0);
  EXPECT_EQ(c.AddRef(), 1);
  EXPECT_EQ(c.AddRef(), 2);
  EXPECT_EQ(c.Release(), 1);
  EXPECT_EQ(c.destroyed, 0);
  EXPECT_EQ(c.Release(), 0);
  EXPECT_EQ(c.destroyed, 1);
  EXPECT_EQ(c.GetRefCount(), 0);
}

TEST(RefCounted, ReleaseWithoutAReferenceChangesNothing) {
  RecordingConsole log;
  Counted c;
  c.AddRef();
  c.Release();
  EXPECT_EQ(c.Release(), 0);
  EXPECT_EQ(c.destroyed, 1);  // not a second time
  EXPECT_EQ(c.GetRefCount(), 0);
  ASSERT_EQ(log.printed.size(), 1u);
  EXPECT_EQ(log.printed[0].rfind("!RefCounted::Release: object ", 0), 0u);
}

TEST(RefCounted, ADeletingHookMayEndTheObject) {
  struct SelfDeleting : RefCounted {
    explicit SelfDeleting(int* gone) : mGone(gone) {}
    ~SelfDeleting() override { ++*mGone; }
    void OnFinalRelease() override { delete this; }
    int* mGone;
  };
  int gone = 0;
  auto* object = new SelfDeleting(&gone);
  object->AddRef();
  EXPECT_EQ(object->Release(), 0);
  EXPECT_EQ(gone, 1);
}

}  // namespace
