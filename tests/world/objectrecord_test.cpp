// A recording's pose record read two ways: through the archive's reads, and checked and applied
// straight from the bytes of the file held in memory. What the check takes, the archive's read
// takes too, with the same pose and body poses and the same bytes; what it leaves, it leaves
// unchanged for the archive's read, which then takes it or refuses it with its line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "baselib/streams/archive.h"
#include "physics/phbody.h"
#include "physics/phphysicsobject.h"
#include "tests/world/objectfixture.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace objectrecordtest {

// Each case is written to record.bin and read twice from the same starting pose: once by
// ReadRecordStep through an Archive, once by PlayRecordStep from the pointer that GetBytesAhead
// gives. PlaceAt resets the object before each read, and PoseOf takes a snapshot after it, so the
// two results can be compared. The file on disk is the state the helpers share, so Record must run
// before Open. A second test pins down which kinds of archive hand out that pointer.
class ObjectRecord : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // lines below could use a scene that was never made.
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 0;
    gScene->InitTerrain();
  }
  // The record the write puts into an untagged archive file; cut bytes dropped at its end.
  static std::string Record(const std::function<void(Archive&)>& write, size_t cut = 0) {
    {
      // The inner block destroys the writing archive before ReadFile opens the same file.
      Archive out;
      EXPECT_TRUE(out.OpenWrite(u"record.bin", nullptr, 0, BLFM_WRITE));
      write(out);
    }
    std::string bytes = ReadFile("record.bin");
    // The cut must not exceed the file's size, since the unsigned subtraction would wrap to a huge
    // length.
    bytes.resize(bytes.size() - cut);
    WriteFile("record.bin", bytes);
    return bytes;
  }
  // The last argument asks for the file to be read ahead into memory, which GetBytesAhead depends
  // on. The assertion leaves only this helper, not the test that called it.
  static void Open(Archive& in) { ASSERT_TRUE(in.OpenRead(u"record.bin", nullptr, nullptr, BLFM_READ, true)); }
  // Counts from the start of the file, so it includes what OpenRead itself took; callers subtract
  // the value measured right after opening.
  static int Consumed(Archive& in) { return in.GetSize() - in.GetBytesLeft(); }
  struct Pose {
    VisVector_cl position;
    VisMatrix3x3_cl rotation;
    std::vector<VisVector_cl> bodies;
  };
  // Copies everything by value, so a later PlaceAt does not change an earlier snapshot. An object
  // without a rigid body gives an empty list of bodies.
  static Pose PoseOf(EGenericObject* object) {
    Pose pose{object->mPosition, object->mRotation, {}};
    if (PHPhysicsObject* physics = object->GetRigidBody())
      for (int i = 0; i < physics->GetNumBodies(); ++i) pose.bodies.push_back(physics->GetBody(i)->GetPosition());
    return pose;
  }
  // Sets the bodies one by one as well, so that both reads start from the same body positions
  // whatever the previous case left there.
  static void PlaceAt(EGenericObject* object, const VisVector_cl& position) {
    object->SetPositionAndRotation(position, VisMatrix3x3_cl());
    if (PHPhysicsObject* physics = object->GetRigidBody())
      for (int i = 0; i < physics->GetNumBodies(); ++i) physics->GetBody(i)->SetPosition(position);
  }
};

TEST_F(ObjectRecord, WhatTheCheckTakesTheArchivesReadTakesAlike) {
  EGenericObject* crate = Prop(u"mod:Prototypes/Objects/Misc/physicscrate.z4p", VisVector_cl(0, 0, 0));
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(0, 0, 0));
  // The cases need one object with bodies and one without, because the same kind of record can be
  // right for one and wrong for the other.
  ASSERT_NE(crate->GetRigidBody(), nullptr);
  ASSERT_EQ(box->GetRigidBody(), nullptr);
  const int bodies = crate->GetRigidBody()->GetNumBodies();
  ASSERT_GT(bodies, 0);
  VisMatrix3x3_cl turned;
  turned.Identity();
  // Makes a quarter turn about z, with m[8] still 1 from Identity, so a rotation that was never
  // applied would differ from the one read.
  turned.m[0] = 0.0f;
  turned.m[1] = -1.0f;
  turned.m[3] = 1.0f;
  turned.m[4] = 0.0f;
  const VisVector_cl at(120.0f, -40.0f, 7.5f);
  // A record is the position, the rotation, a kind string and, after "phy", a pose for each body.
  auto pose = [&](Archive& a, const VisVector_cl& position) {
    a.Write(position);
    a.Write(turned);
  };
  auto bodyPoses = [&](Archive& a, int count) {
    for (int i = 0; i < count; ++i) {
      // Each body's x is its own index, so poses given to the wrong bodies show up in the
      // comparison.
      a.Write(VisVector_cl(float(i), 2.0f, 3.0f));
      a.Write(turned);
    }
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    EGenericObject* object;
    std::function<void(Archive&)> write;
    size_t cut;
    // Wherever this is true, read is true as well. The two differ only for the kind of four bytes,
    // which the check leaves and the archive's read accepts.
    bool checked;  // taken straight from the bytes
    bool read;     // taken by the archive's read
  };
  const Case cases[] = {
      {"a pose without bodies", box, [&](Archive& a) { pose(a, at); a.Write("---"); }, 0, true, true},
      {"the bodies' poses", crate, [&](Archive& a) { pose(a, at); a.Write("phy"); bodyPoses(a, bodies); }, 0, true,
       true},
      {"a body without its poses", crate, [&](Archive& a) { pose(a, at); a.Write("---"); }, 0, true, true},
      {"body poses for no bodies", box, [&](Archive& a) { pose(a, at); a.Write("phy"); bodyPoses(a, 1); }, 0, false,
       false},
      {"an unknown kind", box, [&](Archive& a) { pose(a, at); a.Write("xyz"); }, 0, false, false},
      {"a kind of four bytes", crate,
       [&](Archive& a) { pose(a, at); a.Write("phy\0", 4); bodyPoses(a, bodies); }, 0, false, true},
      {"a rotation with an infinity", box,
       [&](Archive& a) {
         VisMatrix3x3_cl infinite = turned;
         infinite.m[8] = -std::numeric_limits<float>::infinity();
         a.Write(at);
         a.Write(infinite);
         a.Write("---");
       },
       0, false, false},
      {"the largest and the least numbers", box,
       [&](Archive& a) {
         // These extremes are still finite, so they must pass; only infinities and NaN are
         // refused.
         pose(a, VisVector_cl(std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::denorm_min()));
         a.Write("---");
       },
       0, true, true},
      {"a position that is no number", box, [&](Archive& a) { pose(a, VisVector_cl(nan, 0, 0)); a.Write("---"); },
       0, false, false},
      {"a body pose that is no number", crate,
       [&](Archive& a) { pose(a, at); a.Write("phy"); a.Write(VisVector_cl(0, nan, 0)); a.Write(turned); }, 0,
       false, false},
      {"cut in the bodies", crate, [&](Archive& a) { pose(a, at); a.Write("phy"); bodyPoses(a, bodies); }, 20,
       false, false},
      {"cut in the kind", box, [&](Archive& a) { pose(a, at); a.Write("---"); }, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record(c.write, c.cut);
    // The archive's read.
    PlaceAt(c.object, VisVector_cl(-1, -1, -1));
    Archive in;
    Open(in);
    const int start = Consumed(in);
    console.printed.clear();
    // This result is what the direct read is measured against. A refusal must print a line with a
    // question mark, and an accepted record must print none.
    EXPECT_EQ(c.object->ReadRecordStep(in), c.read);
    EXPECT_EQ(console.Mentions("?"), !c.read) << console.All();
    const int readBytes = Consumed(in) - start;
    const Pose read = PoseOf(c.object);
    // The check and its application.
    PlaceAt(c.object, VisVector_cl(-1, -1, -1));
    const Pose before = PoseOf(c.object);
    Archive again;
    Open(again);
    int ahead = 0;
    // Asking for the bytes does not move the archive: the count still equals GetBytesLeft
    // afterwards.
    const uint8_t* bytes = again.GetBytesAhead(ahead);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(ahead, again.GetBytesLeft());
    console.printed.clear();
    // Returns the number of bytes used, or 0 when the record is not taken.
    const int used = c.object->PlayRecordStep(bytes, ahead);
    EXPECT_EQ(used > 0, c.checked);
    EXPECT_TRUE(console.printed.empty()) << "the check leaves every line to the archive's read";
    if (used == 0) {
      const Pose unchanged = PoseOf(c.object);
      EXPECT_EQ(unchanged.position, before.position);
      EXPECT_EQ(unchanged.bodies, before.bodies);
      continue;
    }
    EXPECT_EQ(used, readBytes);
    const Pose applied = PoseOf(c.object);
    EXPECT_EQ(applied.position, read.position);
    EXPECT_EQ(applied.rotation, read.rotation);
    EXPECT_EQ(applied.bodies, read.bodies);
    // PlayRecordStep sees only the bytes, so its caller has to move the archive past them. As the
    // count equals what the archive's read consumed, the next record would start at the same place
    // either way.
    again.Advance(used);
    EXPECT_EQ(again.GetBytesLeft(), ahead - used);
  }
}

// Only an untagged file held in memory offers its bytes.
TEST_F(ObjectRecord, OnlyAnUntaggedFileReadAheadOffersItsBytes) {
  Record([](Archive& a) { a.Write(7); });
  // Starts at a value that no call below should give, so the 4 and the 0 must come from
  // GetBytesAhead.
  int ahead = -1;
  Archive ahead1;
  ASSERT_TRUE(ahead1.OpenRead(u"record.bin", nullptr, nullptr, BLFM_READ, true));
  EXPECT_NE(ahead1.GetBytesAhead(ahead), nullptr);
  // The header was consumed by OpenRead; what is left are the four bytes of the int.
  EXPECT_EQ(ahead, 4);
  Archive plain;
  ASSERT_TRUE(plain.OpenRead(u"record.bin", nullptr, nullptr, BLFM_READ, false));
  EXPECT_EQ(plain.GetBytesAhead(ahead), nullptr);
  EXPECT_EQ(ahead, 0);
  // A tagged copy: the tagged byte set and the header's tag before its length.
  const std::string bytes = ReadFile("record.bin");
  const uint32_t headerTag = 14;
  // One byte is replaced and four are inserted, so the tagged file is four bytes longer than the
  // untagged one.
  WriteFile("record.bin", std::string(1, '\1') + std::string(reinterpret_cast<const char*>(&headerTag), 4) +
                              bytes.substr(1));
  Archive tagged;
  ASSERT_TRUE(tagged.OpenRead(u"record.bin", nullptr, nullptr, BLFM_READ, true));
  EXPECT_EQ(tagged.GetBytesAhead(ahead), nullptr);
  Archive written;
  ASSERT_TRUE(written.OpenWrite(u"other.bin", nullptr, 0, BLFM_WRITE));
  EXPECT_EQ(written.GetBytesAhead(ahead), nullptr);
}

}  // namespace objectrecordtest
