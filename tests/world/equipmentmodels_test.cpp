// The bundled equipment's models: each piece a low-poly shape of its own (not
// the one box), in the box its grip, placement and collision were made for,
// with the node and the clips the actions play on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/model/visanimsequence.h"
#include "engine/model/vismodel.h"
#include "tests/support/files.h"
#include "tests/world/enginefixture.h"

namespace {

struct Piece {
  const char* file;  // below Models/Objects/Equipment
  float x, y, z;     // the box: centred in x and y, standing on z 0
  std::set<std::string> clips;
};

const Piece kPieces[] = {
    {"fireextinguisher.V3O", 12, 12, 40, {}},
    {"jawsoflife.V3O", 50, 10, 10, {}},
    {"chainsaw.V3O", 50, 12, 15, {}},
    {"jumppad01.V3O", 60, 60, 20, {"blowup"}},
    {"jumppad02.V3O", 160, 160, 60, {"fall", "blownup", "packup"}},
    {"roadblock.V3O", 80, 10, 40, {"rollout"}},
    {"trafficcone.V3O", 40, 40, 70, {}},
    {"flashgrenade.V3O", 6, 6, 10, {}},
    {"gun.V3O", 20, 4, 10, {}},
    {"rifle.V3O", 80, 5, 10, {}},
    {"firehose01.V3O", 30, 6, 6, {}},
    {"firehose02.V3O", 30, 6, 6, {}},
    {"fireaxe.V3O", 60, 4, 15, {}},
    {"kvcase.V3O", 40, 15, 30, {"opening", "closing"}},
    {"starterflag.V3O", 4, 4, 60, {}},
    {"scoop.v3o", 30, 4, 30, {}},
    {"thwbag.V3O", 40, 15, 30, {}},
    {"megaphone.V3O", 12, 12, 25, {}},
    {"jackhammer.V3O", 15, 15, 80, {}},
    {"bottle.V3O", 6, 6, 25, {}},
    {"scoutlaptop01.V3O", 30, 22, 4, {"open"}},
    {"dealerbag.V3O", 40, 12, 30, {}},
    {"tvcamera.V3O", 40, 15, 20, {}},
    {"firehose_connector01.V3O", 20, 20, 20, {}},
    {"firehose_connector02.V3O", 12, 12, 12, {}},
    {"defib.v3o", 30, 20, 10, {}},
    {"stretcher.v3o", 200, 60, 40, {}},
    {"demonstr_brick01.v3o", 12, 8, 6, {}},
};

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

const Piece* FindPiece(const std::string& file) {
  for (const Piece& piece : kPieces)
    if (Lower(piece.file) == Lower(file)) return &piece;
  return nullptr;
}

class EquipmentModels : public WorldEngineFixture {
 protected:
  static constexpr int kMinTriangles = 40, kMaxTriangles = 800;
  static std::string Path(const Piece& piece) { return std::string("mod:Models/Objects/Equipment/") + piece.file; }
};

TEST_F(EquipmentModels, EachPieceIsALowPolyShapeOfItsOwnInItsBox) {
  std::set<int> triangleCounts;
  for (const Piece& piece : kPieces) {
    SCOPED_TRACE(piece.file);
    VisModelInterface_cl* model = VisModelInterface_cl::Load(Path(piece).c_str());
    ASSERT_NE(model, nullptr);
    const int triangles = model->GetNumOfCompactTriangles();
    EXPECT_GE(triangles, kMinTriangles) << "still the box";
    EXPECT_LE(triangles, kMaxTriangles);
    EXPECT_GE(model->GetSurfaceCount(), 2) << "one colour: a part per colour tells the piece";
    triangleCounts.insert(triangles);
    // The grip, the laid piece's placement and its collision keep the box they had.
    VisBoundingBox_cl box;
    ASSERT_TRUE(model->GetModelBoundingBox(box));
    EXPECT_TRUE(box.m_vMin.IsEqual(VisVector_cl(-piece.x / 2, -piece.y / 2, 0), 0.01f))
        << box.m_vMin.x << " " << box.m_vMin.y << " " << box.m_vMin.z;
    EXPECT_TRUE(box.m_vMax.IsEqual(VisVector_cl(piece.x / 2, piece.y / 2, piece.z), 0.01f))
        << box.m_vMax.x << " " << box.m_vMax.y << " " << box.m_vMax.z;
  }
  // Shapes of their own: not one mesh under many names.
  EXPECT_GE(triangleCounts.size(), std::size(kPieces) / 2);
}

TEST_F(EquipmentModels, EachPieceKeepsItsNodeAndTheClipsTheActionsPlay) {
  for (const Piece& piece : kPieces) {
    SCOPED_TRACE(piece.file);
    VisModelInterface_cl* model = VisModelInterface_cl::Load(Path(piece).c_str());
    ASSERT_NE(model, nullptr);
    const int count = model->GetSequenceCount(VIS_MODELANIM_MUSCLE);
    std::set<std::string> clips;
    for (int i = 0; i < count; ++i) clips.insert(model->GetSequenceName(VIS_MODELANIM_MUSCLE, i));
    EXPECT_EQ(clips, piece.clips);
    for (const std::string& clip : piece.clips) {
      VisAnimSequence_cl* sequence = model->GetSequence(clip.c_str(), VIS_MODELANIM_MUSCLE);
      ASSERT_NE(sequence, nullptr) << clip;
      EXPECT_NEAR(sequence->GetLength(), 1.0f, 1e-3f) << clip;  // the actions time their steps by it
    }
    if (!piece.clips.empty()) {
      EXPECT_EQ(model->GetMorphTargetCount(), 1);
    }
    // The node the piece hangs on: "part" under clips, "box" otherwise.
    const std::string text = ReadFile(SourcePath(std::string("data/base/Models/Objects/Equipment/") + piece.file));
    const std::regex node(piece.clips.empty() ? R"re("name":\s*"box")re" : R"re("name":\s*"part")re");
    EXPECT_TRUE(std::regex_search(text, node));
  }
}

// Every equipment model the bundle holds and every one its equipment prototypes name is one of the above.
TEST_F(EquipmentModels, EveryBundledEquipmentModelIsAPieceOfItsOwn) {
  const std::filesystem::path base = SourcePath("data/base");
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(base / "Models/Objects/Equipment")) {
    ++files;
    EXPECT_NE(FindPiece(e.path().filename().string()), nullptr) << e.path().filename();
  }
  EXPECT_EQ(files, int(std::size(kPieces)));
  const std::regex named(R"re(Models/Objects/Equipment/([A-Za-z0-9_]+\.[A-Za-z0-9]+))re");
  int namedCount = 0;
  for (const auto& e : std::filesystem::directory_iterator(base / "Prototypes/Objects/Equipment")) {
    const std::string text = ReadFile(e.path().string());
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
      ++namedCount;
      EXPECT_NE(FindPiece((*it)[1]), nullptr) << e.path().filename() << ": " << (*it)[1];
    }
  }
  EXPECT_GE(namedCount, 15);
}

}  // namespace
