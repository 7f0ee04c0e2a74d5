// ScriptSerializer over a save stream: every type's round trip, handles and
// lists by id, an unbound serializer, and the checks of its reads (a count
// beyond the bytes left, a value cut short, a long beyond 32 bits).
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Game/missionhooks.h"
#include "Scripting/scriptserializer.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "tests/Scripting/scriptworld.h"
#include "units/evehicle.h"
#include "world/escene.h"

namespace ScriptApi {
namespace {

// Each test writes a save file through one serializer and reads it back through another, so only
// the file's bytes and the shared text store link the two halves. A test calls Write before Read,
// because Read opens the file that Write left; Cut shortens that file in between to act out a
// truncated save.
class SerializerTest : public ScriptWorldFixture {
 protected:
  // Writes through a serializer over a new save file.
  template <class F>
  void Write(F write, const char* file = "save:s.sav") {
    // Declared before the serializer, so it is destroyed after it and the serializer never
    // outlives its stream.
    Archive out;
    // A failed ASSERT returns from this helper only: the callback is skipped, but the calling test
    // goes on.
    ASSERT_TRUE(out.OpenWrite(file, nullptr, 0, BLFM_WRITE));
    ScriptSerializer s(&out, &texts);
    write(s);
  }
  // Reads through a serializer over the save file.
  template <class F>
  void Read(F read, const char* file = "save:s.sav") {
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    ASSERT_TRUE(in.OpenRead(file, &header, &size, BLFM_READ, false));
    // The header buffer is the caller's to free. It starts as null, so this also holds when no
    // header comes back.
    delete[] header;
    ScriptSerializer s(&in, &texts);
    read(s);
  }
  // Cuts the save file to its first n bytes.
  void Cut(size_t n) { Put("save/s.sav", Get("save/s.sav").substr(0, n)); }

  // Outlives the local serializers, so a text read inside one callback is not tied to the
  // serializer that read it.
  ScriptTextStore texts;
};

TEST_F(SerializerTest, AnUnboundSerializerDoesNothing) {
  ScriptSerializer s;
  EXPECT_FALSE(s.IsValid());
  EXPECT_EQ(s.GetVersion(), 0u);
  // The targets start with values other than zero where they can, so a read that stored a default
  // would show up below.
  int i = 5;
  float f = 1.5f;
  char* text = nullptr;
  Vector v(1, 2, 3);
  ActorList list;
  EXPECT_EQ(s.Write(7), 0);
  EXPECT_EQ(s.Write("x"), 0);
  EXPECT_EQ(s.Write(v), 0);
  EXPECT_EQ(s.Write(list), 0);
  EXPECT_EQ(s.Read(i), 0);
  EXPECT_EQ(s.Read(f), 0);
  EXPECT_EQ(s.Read(text), 0);
  EXPECT_EQ(s.Read(v), 0);
  EXPECT_FALSE(s.ReadBool());
  EXPECT_EQ(i, 5);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(v.z, 3.0f);
}

TEST_F(SerializerTest, EveryValueTypeComesBack) {
  Write([](ScriptSerializer& s) {
    EXPECT_GT(s.Write("hello"), 0);
    EXPECT_GT(s.Write(""), 0);
    EXPECT_GT(s.Write(-12), 0);
    // The numbers sit beyond the signed or narrower range: 4000000000 is above INT_MAX, -70000
    // needs more than 16 bits, 200 exceeds 127 and 60000 exceeds 32767. A wrong width or sign
    // would change them.
    EXPECT_GT(s.Write(4000000000u), 0);
    EXPECT_GT(s.Write(-70000L), 0);
    EXPECT_GT(s.Write(2.25f), 0);
    EXPECT_GT(s.Write('c'), 0);
    EXPECT_GT(s.Write(static_cast<unsigned char>(200)), 0);
    EXPECT_GT(s.Write(static_cast<unsigned short>(60000)), 0);
    EXPECT_GT(s.Write(true), 0);
    Vector v(1.0f, -2.0f, 3.5f);
    EXPECT_EQ(s.Write(v), 12) << "three floats, the sum of their results";
  });
  Read([this](ScriptSerializer& s) {
    char* text = nullptr;
    char* kept = const_cast<char*>("unchanged");
    int i = 0;
    unsigned int u = 0;
    long l = 0;
    float f = 0;
    char c = 0;
    unsigned char b = 0;
    unsigned short w = 0;
    Vector v;
    EXPECT_GT(s.Read(text), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(texts.GetCount(), 1) << "the text belongs to the mission's store";
    // Writing the empty text gave a positive result, yet reading it gives 0, the same as a
    // failure. The -12 read next shows that its bytes were still consumed.
    EXPECT_EQ(s.Read(kept), 0);
    EXPECT_STREQ(kept, "unchanged") << "an empty text leaves the pointer";
    s.Read(i);
    s.Read(u);
    s.Read(l);
    s.Read(f);
    s.Read(c);
    s.Read(b);
    s.Read(w);
    EXPECT_TRUE(s.ReadBool());
    EXPECT_EQ(s.Read(v), 12);
    EXPECT_EQ(i, -12);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(l, -70000L);
    EXPECT_EQ(f, 2.25f);
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(b, 200);
    EXPECT_EQ(w, 60000);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 3.5f);
  });
}

TEST_F(SerializerTest, ALongBeyondThirtyTwoBitsIsRefused) {
  Write([](ScriptSerializer& s) {
    // With a 64-bit long this is 2147483648, one more than 32 bits can hold. INT_MIN below is the
    // lowest value that still fits.
    EXPECT_EQ(s.Write(static_cast<long>(INT_MAX) + 1), 0);
    EXPECT_GT(s.Write(static_cast<long>(INT_MIN)), 0);
  });
  EXPECT_TRUE(console.Mentions("does not fit the 32 bits")) << console.All();
}

TEST_F(SerializerTest, HandlesAndListsTravelAsIds) {
  auto* a = Add(new EVehicle(), u"A");
  auto* b = Add(new EVehicle(), u"B");
  auto* c = Add(new EVehicle(), u"C");
  VehicleList list("");
  ASSERT_EQ(list.GetNumVehicles(), 3);
  // The list keeps its length of three; the removed vehicle's entry is later saved as id -1.
  gScene->RemoveActor(b);  // the second entry is empty now
  Vehicle first(a);
  Write([&](ScriptSerializer& s) {
    // Four bytes of count plus 3 * 4 bytes of ids make 16.
    EXPECT_EQ(s.Write(list), 16) << "the count and three ids";
    EXPECT_GT(s.Write(first), 0);
  });
  // Reads the list as plain numbers to pin its layout in the file: the count first, then one id
  // per entry in list order.
  Read([&](ScriptSerializer& s) {
    unsigned int count = 0;
    int ids[3] = {};
    s.Read(count);
    for (int& id : ids) s.Read(id);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(ids[0], a->mID);
    EXPECT_EQ(ids[1], -1);
    EXPECT_EQ(ids[2], c->mID);
  });
  // Removed after saving, so the file holds an id that no longer leads to a vehicle.
  gScene->RemoveActor(a);
  Read([&](ScriptSerializer& s) {
    VehicleList back;
    // Starts out valid, so the check below proves that the read replaced the old vehicle with an
    // empty handle.
    Vehicle one(c);
    // The result counts bytes taken, not vehicles found: it is 16 although only one of the three
    // entries is valid.
    EXPECT_EQ(s.Read(back), 16);
    ASSERT_EQ(back.GetNumVehicles(), 3);
    EXPECT_FALSE(back.GetVehicle(0)->IsValid()) << "its vehicle is gone";
    EXPECT_FALSE(back.GetVehicle(1)->IsValid());
    EXPECT_TRUE(back.GetVehicle(2)->IsValid());
    EXPECT_EQ(back.GetVehicle(2)->GetVehicle(), c);
    EXPECT_GT(s.Read(one), 0);
    EXPECT_FALSE(one.IsValid()) << "an id no object has any more";
  });
}

TEST_F(SerializerTest, ACountBeyondTheBytesLeftIsRefused) {
  Write([](ScriptSerializer& s) {
    // A million ids would need 4000000 bytes, but only the four of the 7 follow.
    s.Write(1000000u);
    s.Write(7);
  });
  auto* kept = Add(new EVehicle(), u"Kept");
  Read([&](ScriptSerializer& s) {
    ActorList list("");
    ASSERT_EQ(list.GetNumActors(), 1);
    EXPECT_EQ(s.Read(list), 0);
    EXPECT_EQ(list.GetNumActors(), 1) << "the list is left as it was";
    EXPECT_EQ(list.GetActor(0)->GetActor(), kept);
  });
  EXPECT_TRUE(console.Mentions("does not fit the")) << console.All();
}

TEST_F(SerializerTest, AReadCutShortChangesNothing) {
  Write([](ScriptSerializer& s) {
    Vector v(1.0f, 2.0f, 3.0f);
    s.Write(v);
  });
  const std::string whole = Get("save/s.sav");
  Cut(whole.size() - 2);
  Read([](ScriptSerializer& s) {
    Vector v(9.0f, 9.0f, 9.0f);
    EXPECT_EQ(s.Read(v), 0);
    EXPECT_EQ(v.x, 9.0f);
    int i = 5;
    // The failed read does not return to its start: the vector's ten remaining bytes could hold an
    // int, yet this read gives 0 too.
    EXPECT_EQ(s.Read(i), 0);
    EXPECT_EQ(i, 5);
  });
  Write([](ScriptSerializer& s) {
    // Announces three ids, 12 bytes, and supplies one of 4 bytes, so the list must stay empty
    // instead of taking the one id.
    s.Write(3u);
    s.Write(1);
  });
  Read([](ScriptSerializer& s) {
    PathList paths;
    EXPECT_EQ(s.Read(paths), 0);
    EXPECT_EQ(paths.GetNumPaths(), 0);
  });
}

TEST_F(SerializerTest, AnAssignedSerializerKeepsItsOwnStream) {
  Archive out;
  ASSERT_TRUE(out.OpenWrite("save:a.sav", nullptr, 0, BLFM_WRITE));
  ScriptSerializer bound(&out, &texts);
  ScriptSerializer copy(bound);
  EXPECT_TRUE(copy.IsValid());
  ScriptSerializer unbound;
  // Copy construction takes over the binding, but assignment leaves the target's own stream, here
  // none, in place.
  unbound = bound;
  EXPECT_FALSE(unbound.IsValid());
  EXPECT_EQ(unbound.Write(1), 0);
}

}  // namespace
}  // namespace ScriptApi
