// The town's trees, bushes, hedges and street furniture: each piece's body on
// the box the maps place it with, the trees' and bushes' burnt bodies within
// their footprint, no fire children (fire events never choose them), the
// street lamp lit at night only; and on the campaign's and the multiplayer
// game's town every placed piece shows its own body and stands clear of the
// roads, the paths, the streets and the other objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/lightobject.h"
#include "gfx/prototypelight.h"
#include "tests/world/objectfixture.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/estreet.h"
#include "world/mapfile.h"
#include "world/prototype.h"

namespace streetfurniture {

// Checks a fixed table of outdoor pieces twice: each piece alone against its prototype and models,
// then each one placed on the two maps. The table rows supply the file names, sizes and triangle
// limits, and PieceOf leads from a placed object back to its row. For the maps, ClearBands reduces
// paths and streets to straight bands, SegmentToBox measures their distance to an object's box,
// and Overlap compares the boxes with each other. StreetFurniture serves the single pieces and the
// lamp; PlacedFurniture adds the terrain and the map files.
struct Piece {
  const char* folder;
  const char* stem;
  VisVector_cl size;
  bool burns;  // has half-burnt and burnt-out bodies
  int minTriangles, maxTriangles;
};

// Sizes are full extents in x, y and z, and the triangle limits are inclusive. A new row is also
// covered by the placement test, which expects each piece at least once on both maps.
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

// Widens character by character, which is right for plain ASCII text such as the paths built here.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
std::string Utf8(const BLWString& text) { return text.ToNarrow().c_str(); }
std::string PrototypeFile(const Piece& p) {
  return std::string("mod:Prototypes/Objects/") + p.folder + "/" + p.stem + ".z4p";
}
// The state goes between stem and extension: "_hbrnd" turns broadleaf01 into
// mod:Models/Objects/Trees/broadleaf01_hbrnd.v3o, and the default gives the intact body.
std::string ModelFile(const Piece& p, const char* state = "") {
  return std::string("mod:Models/Objects/") + p.folder + "/" + p.stem + state + ".v3o";
}

class StreetFurniture : public ObjectEngineFixture {
 protected:
  // Checks object, entity and model in turn, so a missing one gives false instead of a crash; the
  // box is usable only after true.
  static bool ModelBox(EGenericObject* object, VisBoundingBox_cl& box) {
    return object != nullptr && object->mEntity != nullptr && object->mEntity->GetModel() != nullptr &&
           object->mEntity->GetModel()->GetModelBoundingBox(box);
  }
  // Has no null checks of its own, so callers first make sure that the entity and its model exist.
  static std::string ModelName(EGenericObject* object) { return object->mEntity->GetModel()->GetModelFileName(); }
};

TEST_F(StreetFurniture, EachPieceStandsOnItsBoxAndKeepsItsFootprintWhenBurnt) {
  for (const Piece& piece : kPieces) {
    SCOPED_TRACE(piece.stem);
    Prototype* prototype = Get(Wide(PrototypeFile(piece)).c_str());
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(Utf8(prototype->mModelName), ModelFile(piece));
    // A piece that does not burn must have an empty name here, not the name of its intact model.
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
    // The body is centred on the origin in x and y and stands on z 0: the bench of 180 by 60 by 80
    // reaches from -90 to 90, from -30 to 30 and from 0 to 80.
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
        // The variant exchanges the model, so the box and the model name have to be fetched again
        // afterwards.
        object->SetModelVariant(status, false);
        VisBoundingBox_cl burnt;
        ASSERT_TRUE(ModelBox(object, burnt));
        EXPECT_EQ(ModelName(object), ModelFile(piece, state));
        // The limits work outwards only: a burnt body may be smaller than the intact one, but may
        // exceed it by no more than half a unit.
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
  // Without these flags a lamp whose lights are neither a corona nor a polygon would pass the loop
  // unchecked.
  bool corona = false, pool = false;
  for (int i = 0; i < lamp->mLights.GetCount(); ++i) {
    const PrototypeLight& light = *lamp->mLights[i];
    SCOPED_TRACE(light.mId);
    // Both earlier states are tried, because the decision must depend on night or day alone and
    // not on whether the light was on before. The two calls below differ only in the fourth
    // argument.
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

// The distance in the ground plane from the point to the box.
float DistanceToBox(const VisVector_cl& p, const VisBoundingBox_cl& box) {
  // At most one of the two differences is positive, and between the edges the zero wins. For a box
  // from -20 to 20, x 50 gives 30 and x 0 gives 0, so a point inside the box has distance 0.
  const float dx = std::max({box.m_vMin.x - p.x, 0.0f, p.x - box.m_vMax.x});
  const float dy = std::max({box.m_vMin.y - p.y, 0.0f, p.y - box.m_vMax.y});
  return std::sqrt(dx * dx + dy * dy);
}

// The nearest the segment comes to the box, in steps of 5 units.
float SegmentToBox(const VisVector_cl& a, const VisVector_cl& b, const VisBoundingBox_cl& box) {
  const VisVector_cl d = b - a;
  // A segment of 1000 units gets 200 steps. At least one step keeps the division below valid when
  // both ends coincide.
  const int steps = std::max(1, static_cast<int>(std::sqrt(d.x * d.x + d.y * d.y) / 5.0f));
  float nearest = 1e30f;
  for (int i = 0; i <= steps; ++i) nearest = std::min(nearest, DistanceToBox(a + d * (float(i) / steps), box));
  return nearest;
}

// The boxes share ground beyond touching (hedges stand end to end).
bool Overlap(const VisBoundingBox_cl& a, const VisBoundingBox_cl& b) {
  // Ground is shared only if the boxes overlap on both axes; boxes that are apart give a negative
  // value. Two hedges of 300 with centres 300 apart share 0 and pass, and up to 1 unit is
  // tolerated.
  return std::min(a.m_vMax.x, b.m_vMax.x) - std::max(a.m_vMin.x, b.m_vMin.x) > 1.0f &&
         std::min(a.m_vMax.y, b.m_vMax.y) - std::max(a.m_vMin.y, b.m_vMin.y) > 1.0f;
}

struct Band {
  std::string name;
  VisVector_cl a, b;
  float half;  // the half width kept clear
};

class PlacedFurniture : public StreetFurniture {
 protected:
  void SetUp() override {
    StreetFurniture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before gScene is used.
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
    for (const char* map : {"Maps/campaign.z4m", "Maps/multiplayer.z4m"})
      std::filesystem::copy_file(SourcePath(std::string("data/base/") + map), dir.File(std::string("base/") + map));
  }
  // The bands the map keeps clear: its paths by their widths (the civil cars'
  // "street" as its road, 700 wide), its streets by theirs.
  static std::vector<Band> ClearBands() {
    std::vector<Band> bands;
    // The width callback gets the vertex a segment starts at and returns the full width there; the
    // band stores half of it.
    auto add = [&bands](const std::string& name, const list<PolygonVertex*>& points, bool closed, auto width) {
      std::vector<const PolygonVertex*> v;
      for (auto* n = points.GetHead(); n != nullptr; n = n->next) v.push_back(n->value);
      // Four points give three bands, or four when closed, the last one leading back to the first
      // point. Adding 1 on the left instead of subtracting on the right keeps the unsigned count
      // from wrapping when there are no points.
      for (size_t i = 0; i + 1 < v.size() + (closed ? 1 : 0); ++i) {
        const PolygonVertex* a = v[i];
        const PolygonVertex* b = v[(i + 1) % v.size()];
        bands.push_back({name, {a->x, a->y, 0}, {b->x, b->y, 0}, width(a) / 2.0f});
      }
    };
    for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) {
      EPath* path = n->value;
      const std::string name = Utf8(path->GetWideName());
      // The path named "street" thus gets a half width of 350, whatever widths its points have.
      add(name, path->mPoints.GetVertices(), path->mPathType == PATH_LOOP,
          [&](const PolygonVertex* p) { return name == "street" ? 700.0f : path->GetPointWidth(p); });
    }
    for (auto* n = gScene->mStreets.First(); n != nullptr; n = gScene->mStreets.Next(n)) {
      EStreet* street = n->value;
      add("street " + Utf8(street->GetWideName()), street->GetCentreLine().GetVertices(), false,
          [&](const PolygonVertex* p) { return street->GetWidth(p); });
    }
    return bands;
  }
  static const Piece* PieceOf(EGenericObject* object) {
    if (object->mPrototype == nullptr) return nullptr;
    const std::string file = Utf8(object->mPrototype->GetFileName());
    for (const Piece& piece : kPieces) {
      const std::string tail = std::string("/") + piece.folder + "/" + piece.stem + ".z4p";
      // Only the end of the file name is compared, so the part before the folder does not matter.
      // The size is checked first because the start position would wrap for a shorter name.
      if (file.size() >= tail.size() && file.compare(file.size() - tail.size(), tail.size(), tail) == 0) return &piece;
    }
    return nullptr;
  }
};

TEST_F(PlacedFurniture, EveryPlacedPieceShowsItsBodyAndStandsClearOfRoadsPathsAndObjects) {
  constexpr float kKerb = 50.0f;  // kept beyond a band's edge
  for (const char* map : {"base:Maps/campaign.z4m", "base:Maps/multiplayer.z4m"}) {
    SCOPED_TRACE(map);
    ASSERT_TRUE(MapFile::Load(BLWString(map)));
    const std::vector<Band> bands = ClearBands();
    // With no bands the clearance loop below would pass without checking anything.
    ASSERT_FALSE(bands.empty());
    std::vector<EGenericObject*> placed, others;
    // PieceOf sorts the objects, so it cannot return null for an entry of "placed" later on.
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
      (PieceOf(n->value) != nullptr ? placed : others).push_back(n->value);
    EXPECT_GE(placed.size(), 40u);
    for (const Piece& piece : kPieces)
      EXPECT_TRUE(std::any_of(placed.begin(), placed.end(), [&](EGenericObject* o) { return PieceOf(o) == &piece; }))
          << piece.stem << " is placed nowhere";
    for (EGenericObject* object : placed) {
      const Piece& piece = *PieceOf(object);
      const VisVector_cl at = object->GetPosition();
      SCOPED_TRACE(std::string(piece.stem) + " at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
      ASSERT_NE(object->mEntity, nullptr);
      ASSERT_NE(object->mEntity->GetModel(), nullptr);
      EXPECT_EQ(ModelName(object), ModelFile(piece));
      const VisBoundingBox_cl& box = object->mBox;
      // The extents are compared axis by axis, so a hedge of 300 by 60 has to lie along x on the
      // map.
      EXPECT_NEAR(box.m_vMax.x - box.m_vMin.x, piece.size.x, 0.5f);
      EXPECT_NEAR(box.m_vMax.y - box.m_vMin.y, piece.size.y, 0.5f);
      for (const Band& band : bands)
        EXPECT_GE(SegmentToBox(band.a, band.b, box), band.half + kKerb) << "on " << band.name;
      for (EGenericObject* other : placed) {
        // An object's box overlaps itself, so it has to be left out.
        if (other == object) continue;
        EXPECT_FALSE(Overlap(box, other->mBox)) << "overlaps a " << PieceOf(other)->stem;
      }
      for (EGenericObject* other : others)
        EXPECT_FALSE(Overlap(box, other->mBox))
            << "overlaps " << Utf8(other->GetWideName()) << " (" << Utf8(other->mPrototype->GetFileName()) << ")";
    }
  }
}

}  // namespace streetfurniture
