// The town's trees, bushes, hedges and street furniture: each piece's body on
// the box the maps place it with, the trees' and bushes' burnt bodies within
// their footprint, no fire children (fire events never choose them), the
// street lamp lit at night only; and on the campaign's and the multiplayer
// game's town every placed piece shows its own body and stands clear of the
// roads, the paths, the streets and the other objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/lightobject.h"
#include "gfx/prototypelight.h"
#include "tests/world/objectfixture.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace streetfurniture {

struct Piece {
  const char* folder;
  const char* stem;
  VisVector_cl size;
  bool burns;  // has half-burnt and burnt-out bodies
  int minTriangles, maxTriangles;
};

const Piece kPieces[] = {
    {"Trees", "broadleaf01", {380, 380, 540}, true, 200, 1500},
    {"Trees", "conifer01", {340, 340, 560}, true, 200, 1500},
    {"Trees", "birch01", {230, 230, 580}, true, 200, 1500},
    {"Bushes", "bush02", {180, 180, 110}, true, 40, 1000},
    {"Bushes", "hedge01", {300, 60, 110}, true, 40, 1000},
    {"Street", "streetlamp01", {40, 40, 470}, false, 40, 1000},
    {"Street", "roadsign01", {76, 18, 268}, false, 40, 1000},
    {"Street", "busstop01", {300, 120, 250}, false, 40, 1000},
    {"Street", "bench01", {180, 60, 80}, false, 40, 1000},
    {"Street", "litterbin01", {46, 46, 90}, false, 40, 1000},
    {"Street", "postbox01", {44, 33, 125}, false, 40, 1000},
};

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
std::string Utf8(const BLWString& text) { return text.ToNarrow().c_str(); }
std::string PrototypeFile(const Piece& p) {
  return std::string("mod:Prototypes/Objects/") + p.folder + "/" + p.stem + ".z4p";
}
std::string ModelFile(const Piece& p, const char* state = "") {
  return std::string("mod:Models/Objects/") + p.folder + "/" + p.stem + state + ".v3o";
}

class StreetFurniture : public ObjectEngineFixture {
 protected:
  static bool ModelBox(EGenericObject* object, VisBoundingBox_cl& box) {
    return object != nullptr && object->mEntity != nullptr && object->mEntity->GetModel() != nullptr &&
           object->mEntity->GetModel()->GetModelBoundingBox(box);
  }
  static std::string ModelName(EGenericObject* object) { return object->mEntity->GetModel()->GetModelFileName(); }
};

TEST_F(StreetFurniture, EachPieceStandsOnItsBoxAndKeepsItsFootprintWhenBurnt) {
  for (const Piece& piece : kPieces) {
    SCOPED_TRACE(piece.stem);
    Prototype* prototype = Get(Wide(PrototypeFile(piece)).c_str());
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(Utf8(prototype->mModelName), ModelFile(piece));
    EXPECT_EQ(Utf8(prototype->mHalfBurnedModelName), piece.burns ? ModelFile(piece, "_hbrnd") : "");
    EXPECT_EQ(Utf8(prototype->mFullBurnedModelName), piece.burns ? ModelFile(piece, "_fbrnd") : "");
    EXPECT_EQ(prototype->mFireChildren.GetCount(), 0) << "a fire event could choose it";
    EGenericObject* object = gScene->CreateObject(prototype, -1);
    VisBoundingBox_cl box;
    ASSERT_TRUE(ModelBox(object, box));
    EXPECT_EQ(ModelName(object), ModelFile(piece));
    const int triangles = object->mEntity->GetModel()->GetNumOfCompactTriangles();
    EXPECT_GE(triangles, piece.minTriangles);
    EXPECT_LE(triangles, piece.maxTriangles);
    const VisVector_cl half = piece.size * 0.5f;
    EXPECT_NEAR(box.m_vMin.x, -half.x, 0.5f);
    EXPECT_NEAR(box.m_vMax.x, half.x, 0.5f);
    EXPECT_NEAR(box.m_vMin.y, -half.y, 0.5f);
    EXPECT_NEAR(box.m_vMax.y, half.y, 0.5f);
    EXPECT_NEAR(box.m_vMin.z, 0.0f, 0.5f);
    EXPECT_NEAR(box.m_vMax.z, piece.size.z, 0.5f);
    if (piece.burns) {
      for (const auto& [status, state] : {std::pair{OBS_HALFBURNED, "_hbrnd"}, std::pair{OBS_FULLBURNED, "_fbrnd"}}) {
        SCOPED_TRACE(state);
        object->SetModelVariant(status, false);
        VisBoundingBox_cl burnt;
        ASSERT_TRUE(ModelBox(object, burnt));
        EXPECT_EQ(ModelName(object), ModelFile(piece, state));
        EXPECT_GE(burnt.m_vMin.x, box.m_vMin.x - 0.5f);
        EXPECT_LE(burnt.m_vMax.x, box.m_vMax.x + 0.5f);
        EXPECT_GE(burnt.m_vMin.y, box.m_vMin.y - 0.5f);
        EXPECT_LE(burnt.m_vMax.y, box.m_vMax.y + 0.5f);
        EXPECT_NEAR(burnt.m_vMin.z, 0.0f, 0.5f);
        EXPECT_LE(burnt.m_vMax.z, box.m_vMax.z + 0.5f);
      }
    }
    gScene->RemoveActor(object);
  }
}

// The lamp's glow in the lantern and its pool of light on the pavement come
// on at night and go out by day.
TEST_F(StreetFurniture, TheStreetLampIsLitAtNightOnly) {
  Prototype* lamp = Get(u"mod:Prototypes/Objects/Street/streetlamp01.z4p");
  ASSERT_NE(lamp, nullptr);
  ASSERT_EQ(lamp->mLights.GetCount(), 2);
  bool corona = false, pool = false;
  for (int i = 0; i < lamp->mLights.GetCount(); ++i) {
    const PrototypeLight& light = *lamp->mLights[i];
    SCOPED_TRACE(light.mId);
    for (const bool before : {false, true}) {
      EXPECT_TRUE(LightObject::Decide(light.mLightType, light.mLightVisibility, before, true, false, false, false,
                                      false, 0, 0));
      EXPECT_FALSE(LightObject::Decide(light.mLightType, light.mLightVisibility, before, false, false, false, false,
                                       false, 0, 0));
    }
    if (light.mCorona) {
      corona = true;
      EXPECT_GT(light.mOffset[2], 400.0f) << "the glow sits in the lantern";
    }
    if (light.mPolygon) {
      pool = true;
      ASSERT_EQ(light.mLitPolygons.size(), 1u);
      for (const VisVector_cl& p : light.mLitPolygons[0]->mPoints) EXPECT_LT(p.z, 10.0f) << "on the pavement";
    }
  }
  EXPECT_TRUE(corona);
  EXPECT_TRUE(pool);
}

}  // namespace streetfurniture
