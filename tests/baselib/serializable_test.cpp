#include "baselib/streams/serializable.h"

#include <gtest/gtest.h>

#include "baselib/strings/blstring.h"
#include "baselib/streams/memoryarchive.h"

namespace {

// A saved class as the world's classes write themselves: version first.
class Marker : public Serializable {
 public:
  static constexpr int kVersion = 3;

  bool SerializeTo(Archive& archive) override {
    return archive.Write(kVersion) != 0 && archive.Write(mName) != 0 && archive.Write(mCount) != 0;
  }
  bool SerializeFrom(Archive& archive) override {
    int version = 0;
    if (archive.Read(version) == 0 || version != kVersion) return false;
    BLString name;
    int count = 0;
    if (archive.Read(name) == 0 || archive.Read(count) == 0) return false;
    mName = name;
    mCount = count;
    return true;
  }

  BLString mName;
  int mCount = 0;
};

TEST(Serializable, ObjectsTravelThroughAnArchive) {
  Marker out;
  out.mName = "Hydrant 7";
  out.mCount = 42;
  MemoryArchive wire;
  ASSERT_TRUE(out.SerializeTo(wire));
  Marker in;
  ASSERT_TRUE(in.SerializeFrom(wire));
  EXPECT_EQ(in.mName, "Hydrant 7");
  EXPECT_EQ(in.mCount, 42);
}

TEST(Serializable, AWrongVersionOrACutStreamFails) {
  MemoryArchive old;
  old.Write(2);
  old.Write("x");
  old.Write(1);
  Marker m;
  m.mCount = 5;
  EXPECT_FALSE(m.SerializeFrom(old));
  MemoryArchive cut;
  cut.Write(Marker::kVersion);
  cut.Write("name");
  EXPECT_FALSE(m.SerializeFrom(cut));
  EXPECT_EQ(m.mCount, 5);
  EXPECT_FALSE(m.Bind(&m));
}

}  // namespace
