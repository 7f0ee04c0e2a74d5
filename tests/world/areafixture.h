#pragma once
// Fixture of the map areas' tests: the engine on the null backend with the
// bundled data catalogued and a scene, the fake undo history installed, and
// helpers for raw map blocks, map writes and save states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/filesystem/blfile.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/math/visvector.h"
#include "tests/world/objectfixture.h"
#include "tests/world/undofixture.h"
#include "world/polygon.h"

// The actor part of a map block: version 259, type, id, name, an empty box.
inline std::string AreaActorPart(int type, int id, const std::string& name = "") {
  return U32(259) + I32(type) + I32(id) + Wide16(name) + std::string(24, '\0');
}

// A polygon's map block of version 258: the points, the closed flag, a
// colour and an empty box.
inline std::string AreaPolygonBlock(const std::vector<VisVector_cl>& points, bool closed = true) {
  std::string s = U32(258) + U32(uint32_t(points.size()));
  for (const VisVector_cl& p : points) s += F32(p.x) + F32(p.y) + F32(p.z);
  s += std::string(1, closed ? '\1' : '\0');
  s += std::string("\x10\x20\x30", 3);
  s += F32(0) + F32(0) + F32(0) + F32(1) + F32(1) + F32(1);
  return s;
}

inline void FillPolygon(Polygon& polygon, const std::vector<VisVector_cl>& points) {
  for (const VisVector_cl& p : points) polygon.AddVertex(p.x, p.y, p.z);
}

inline std::vector<VisVector_cl> SquarePoints(float x0, float y0, float x1, float y1, float z = 0.0f) {
  return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

class AreaFixture : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
    FakeUndoHistory::Install();
  }
  void TearDown() override {
    FakeUndoHistory::Clear();
    ObjectEngineFixture::TearDown();
  }

  // The bytes the writer puts into a file.
  template <class Write>
  std::string Written(Write write) {
    BLFile* file = fs()->Open(u"out.bin", BLFM_WRITE);
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return std::string();
    EXPECT_TRUE(write(file));
    BLFileSystem::Close(file);
    return AppFixture::Get("out.bin");
  }
  // Reads the bytes through the reader; the bytes it took in consumed.
  template <class Read>
  bool ReadBytes(const std::string& bytes, Read read, int32_t* consumed = nullptr) {
    BLFile* file = OpenBytes("in.bin", bytes);
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return false;
    const bool ok = read(file);
    if (consumed != nullptr) *consumed = file->GetPosition();
    BLFileSystem::Close(file);
    return ok;
  }
  // The actor's map block without its leading kind (what WriteToMap writes).
  std::string MapBlockOf(EActor* actor) {
    return Written([&](BLFile* f) { return actor->WriteToMap(f); });
  }
  // A memory archive of the save stream's version (the readers ask it).
  struct StateArchive : MemoryArchive {
    StateArchive() { SetVersion(int(EScene::kSaveStreamVersion)); }
  };
  // The actor's save state in a memory archive, as bytes for comparison.
  static std::string StateOf(EActor* actor) {
    StateArchive a;
    EXPECT_TRUE(actor->SerializeTo(a));
    std::string bytes((a.GetSize() + 7) / 8, '\0');
    a.GetData(reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
  }
  // The save state of the source read into the target; the read's answer.
  static bool CopyState(EActor* source, EActor* target) {
    StateArchive a;
    EXPECT_TRUE(source->SerializeTo(a));
    return target->SerializeFrom(a);
  }
  // A save state cut after the given number of bits read into the target.
  static bool ReadCutState(EActor* source, EActor* target, int keptBits) {
    StateArchive full;
    EXPECT_TRUE(source->SerializeTo(full));
    std::vector<uint8_t> bytes((full.GetSize() + 7) / 8);
    full.GetData(bytes.data());
    StateArchive cut;
    cut.SetData(bytes.data(), keptBits);
    return target->SerializeFrom(cut);
  }
  static int StateBits(EActor* actor) {
    StateArchive a;
    EXPECT_TRUE(actor->SerializeTo(a));
    return a.GetSize();
  }
};
