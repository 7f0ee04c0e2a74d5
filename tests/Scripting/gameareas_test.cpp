// The Game members over the scene's areas called from scripts: who is inside
// a terrain area (vobj), the obstacles of triggers, terrain areas and paths,
// dive areas, potential collisions and free places on invalid handles, texts
// over actors and permanent debug lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripting/scriptgame.h"
#include "tests/Scripting/scriptworld.h"
#include "engine/core/viscore.h"
#include "physics/phcontrol.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/scenegrid.h"
#include "world/terraintype.h"

namespace {

// Builds areas, triggers, paths and actors in C++ and checks what the Game members answer when a
// script expression calls them. SetUp starts one script whose globals (objects, actors, place,
// who, none) keep their values from one Eval to the next within a test, so the order of the calls
// matters. Actors are placed through Boxed, which files them in the scene grid by their box. Where
// a member should leave a list alone, the list is first given known contents and its count is
// compared afterwards.
class GameAreasTest : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked for
    // here before a script is started.
    if (HasFatalFailure()) return;
    // Count and IdAt give Eval plain integers to read from a list. Mark resets objects to the
    // single vehicle named Marker, which stands at 15000, far outside the areas the tests make.
    pid = Start("areas.script",
                "GameObjectList objects;\nActorList actors;\nVector place(1, 2, 3);\nActor who;\nGameObject none;\n"
                "int Count(GameObjectList& l) { return l.GetNumObjects(); }\n"
                "int IdAt(GameObjectList& l, int i) { return l.GetObject(i)->GetID(); }\n"
                "void Mark() { objects = GameObjectList(\"Marker\"); }\n");
    ASSERT_GT(pid, 0) << console.All();
    // The one entry a list keeps where a member leaves it.
    Boxed(new EVehicle(), 15000.0f, 15000.0f, u"Marker");
  }

  // Adds the four corners in order around the square, with (x, y) as its lowest corner: x 5000 and
  // size 1000 cover 5000 to 6000.
  static void Square(Polygon& polygon, float x, float y, float size) {
    polygon.AddVertex(x, y, 0.0f);
    polygon.AddVertex(x + size, y, 0.0f);
    polygon.AddVertex(x + size, y + size, 0.0f);
    polygon.AddVertex(x, y + size, 0.0f);
  }
  // Areas start at y 0 and differ along x only. With the default diver value of 0 the area is no
  // dive area. Refresh comes last, once the polygon and the terrain value are set.
  EVirtualObject* Area(const char16_t* name, float x, float size, float diver = 0.0f) {
    EVirtualObject* area = gScene->CreateVirtualObject();
    area->SetName(BLWString(name));
    Polygon square;
    Square(square, x, 0.0f, size);
    area->SetPolygon(square);
    area->mTerrainType.mValues[TERRAIN_DIVER] = diver;
    area->Refresh();
    return area;
  }
  // Like Area, but the trigger's mesh is rebuilt after its polygon is set.
  ETrigger* Trigger(const char16_t* name, float x, float size) {
    ETrigger* trigger = gScene->CreateTrigger();
    trigger->SetName(BLWString(name));
    Polygon square;
    Square(square, x, 0.0f, size);
    trigger->SetPolygon(square);
    trigger->RebuildMesh();
    return trigger;
  }
  // An actor filed in the grid with a box of 20 around (x, y).
  template <class T>
  T* Boxed(T* actor, float x, float y, const char16_t* name = u"") {
    Add(actor, name);
    SceneGrid& grid = gScene->GetSceneGrid();
    // Add comes first, then the actor is taken out of the grid, given its box and filed again.
    // Changing the box while it is still filed would leave it under its old place.
    grid.RemoveActor(actor, true);
    actor->mBox.Set(VisVector_cl(x - 10.0f, y - 10.0f, 0.0f), VisVector_cl(x + 10.0f, y + 10.0f, 180.0f));
    grid.AddActor(actor);
    return actor;
  }
  EPerson* Person(float x, float y, int role) {
    EPerson* person = Boxed(new EPerson(), x, y);
    person->SetRole(role, false);
    return person;
  }
  EVehicle* Vehicle(float x, float y, int type) {
    EVehicle* vehicle = Boxed(new EVehicle(), x, y);
    vehicle->SetVehicleRole(type);
    return vehicle;
  }
  // Actions without an integer result are passed as \"(action, 0)\" or similar, where the script's
  // comma operator runs the action first.
  long long Eval(const std::string& expression) { return EvalInt(pid, expression); }

  int pid = 0;
};

TEST_F(GameAreasTest, WhoIsInsideTheFirstTerrainAreaOfTheName) {
  Area(u"Field", 0.0f, 1000.0f);
  Area(u"Field", 5000.0f, 1000.0f);  // a second of the name is never asked
  Area(u"Empty", 2000.0f, 1000.0f);
  EXPECT_EQ(Eval("Game::IsSquadInVirtualObject(\"Field\")"), 0);
  EXPECT_EQ(Eval("Game::IsCivilianInVirtualObject(\"Field\")"), 0);
  // At x 5500 the vehicle stands in the second Field, which covers 5000 to 6000, and outside the
  // first, which ends at 1000.
  Vehicle(5500.0f, 500.0f, ScriptApi::VT_FIREFIGHTERS_LF);
  EXPECT_EQ(Eval("Game::IsSquadInVirtualObject(\"Field\")"), 0) << "only the first area of the name";
  // A trailer type (100 and above) is no squad vehicle; a hidden squad person does not count.
  EVehicle* trailer = Vehicle(300.0f, 300.0f, 101);
  EPerson* hidden = Person(400.0f, 400.0f, ROLE_SQUAD);
  hidden->SetFlag(8192);
  EXPECT_EQ(Eval("Game::IsSquadInVirtualObject(\"Field\")"), 0);
  hidden->ClearFlag(8192);
  // The lower case name finds the area too, and the person counts once the flag is cleared.
  EXPECT_EQ(Eval("Game::IsSquadInVirtualObject(\"field\")"), 1);
  EXPECT_EQ(Eval("Game::IsCivilianInVirtualObject(\"Field\")"), 0);
  Person(600.0f, 600.0f, ROLE_CIVILIAN);
  EXPECT_EQ(Eval("Game::IsCivilianInVirtualObject(\"Field\")"), 1);
  EXPECT_EQ(Eval("Game::IsBurningObjectInVirtualObject(\"Field\")"), 0);
  // The trailer that did not count as a squad vehicle does count as a burning object.
  trailer->mBurning = true;
  EXPECT_EQ(Eval("Game::IsBurningObjectInVirtualObject(\"Field\")"), 1);
  // The names are pasted into script source, so the quotes belong to them and nullptr stands
  // without. A result of 0 from the joined expression means that all three members gave false.
  for (const char* name : {"\"Empty\"", "\"Nowhere\"", "\"\"", "nullptr"}) {
    const std::string n = name;
    EXPECT_EQ(Eval("Game::IsSquadInVirtualObject(" + n + ") || Game::IsCivilianInVirtualObject(" + n +
                   ") || Game::IsBurningObjectInVirtualObject(" + n + ")"),
              0)
        << name;
  }
}

TEST_F(GameAreasTest, ObstaclesOfEveryTriggerAndTerrainAreaOfTheName) {
  Trigger(u"Gate", 0.0f, 1000.0f);
  Trigger(u"Gate", 500.0f, 1000.0f);
  Trigger(u"Quiet", 5000.0f, 1000.0f);
  Area(u"Lot", 0.0f, 1000.0f);
  Area(u"Bare", 5000.0f, 1000.0f);
  // Gate covers 0 to 1000 and 500 to 1500 along x, so 700 lies in both and 200 in the first alone.
  // That makes two entries from the first trigger and one from the second, three in all, with the
  // vehicle at index 2.
  EVehicle* both = Vehicle(700.0f, 500.0f, ScriptApi::VT_FIREFIGHTERS_LF);  // inside both gates
  EPerson* first = Person(200.0f, 500.0f, ROLE_CIVILIAN);                    // inside the first only
  // An actor inside two triggers of the name stands twice, area by area.
  EXPECT_EQ(Eval("Game::CollectObstaclesOnTrigger(\"Gate\", objects)"), 1);
  EXPECT_EQ(Eval("Count(objects)"), 3);
  EXPECT_EQ(Eval("IdAt(objects, 2)"), both->mID);
  // An existing empty trigger gives false and leaves the list.
  EXPECT_EQ(Eval("(Mark(), Game::CollectObstaclesOnTrigger(\"Quiet\", objects))"), 0);
  EXPECT_EQ(Eval("Count(objects)"), 1);
  EXPECT_EQ(Eval("Game::CollectObstaclesOnTrigger(\"\", objects)"), 0);
  // The filter of persons only.
  EXPECT_EQ(Eval("Game::CollectObstaclesOnVirtualObject(\"Lot\", objects, ACTOR_PERSON)"), 1);
  EXPECT_EQ(Eval("Count(objects)"), 1);
  EXPECT_EQ(Eval("IdAt(objects, 0)"), first->mID);
  // An existing empty terrain area is true with the list unchanged; an unknown name false.
  EXPECT_EQ(Eval("(Mark(), Game::CollectObstaclesOnVirtualObject(\"Bare\", objects))"), 1);
  EXPECT_EQ(Eval("Count(objects)"), 1);
  EXPECT_EQ(Eval("Game::CollectObstaclesOnVirtualObject(\"Nowhere\", objects)"), 0);
  EXPECT_EQ(Eval("Count(objects)"), 1);
}

TEST_F(GameAreasTest, ObstaclesAlongAPathEachOnceAndPlainObjectsOnlyWithPhysics) {
  EPath* road = gScene->CreatePath();
  road->SetName(BLWString(u"Road"));
  road->mPoints.AddVertex(0.0f, 0.0f, 0.0f);
  road->mPoints.AddVertex(2000.0f, 0.0f, 0.0f);
  road->mPoints.AddVertex(4000.0f, 0.0f, 0.0f);
  EPath* stop = gScene->CreatePath();
  stop->SetName(BLWString(u"Stop"));
  stop->mPoints.AddVertex(0.0f, 0.0f, 0.0f);
  // Stands at the middle point, where the two segments meet, 100 to the side.
  EVehicle* car = Vehicle(2000.0f, 100.0f, 25);  // near both segments: once
  EPerson* walker = Person(3000.0f, -100.0f, ROLE_CIVILIAN);
  Boxed(new EGenericObject(ACTOR_OBJECT), 1000.0f, 0.0f);  // a plain object without physics
  Vehicle(12000.0f, 12000.0f, 25);              // far away
  EXPECT_EQ(Eval("Game::CollectObstaclesOnPath(\"Road\", objects)"), 1);
  // The plain object lies right on the path at x 1000 and is still left out, as is the vehicle at
  // 12000. This must hold before the entries are read by index.
  ASSERT_EQ(Eval("Count(objects)"), 2);
  EXPECT_EQ(Eval("IdAt(objects, 0)"), car->mID);
  EXPECT_EQ(Eval("IdAt(objects, 1)"), walker->mID);
  // A path of one point collects nothing, is true and leaves the list.
  EXPECT_EQ(Eval("Game::CollectObstaclesOnPath(\"Stop\", objects)"), 1);
  EXPECT_EQ(Eval("Count(objects)"), 2);
  EXPECT_EQ(Eval("Game::CollectObstaclesOnPath(\"Nowhere\", objects) || Game::CollectObstaclesOnPath(nullptr, objects)"), 0);
}

TEST_F(GameAreasTest, DiveAreasAndSubmergiblePoints) {
  EXPECT_EQ(Eval("Game::ExistsDiveArea()"), 0);
  Area(u"Meadow", 0.0f, 1000.0f);
  EXPECT_EQ(Eval("Game::ExistsDiveArea() || Game::IsSubmergible(Vector(500, 500, 0))"), 0);
  // Covers x 3000 to 4000 with a diver value of 1, so 3500 is inside and 4500 is not.
  Area(u"Lake", 3000.0f, 1000.0f, 1.0f);
  EXPECT_EQ(Eval("Game::ExistsDiveArea()"), 1);
  EXPECT_EQ(Eval("Game::IsSubmergible(Vector(3500, 500, 0))"), 1);
  EXPECT_EQ(Eval("Game::IsSubmergible(Vector(500, 500, 0))"), 0);
  EXPECT_EQ(Eval("Game::IsSubmergible(Vector(4500, 500, 0))"), 0) << "beside the lake's polygon";
  // The square root of -1 gives a coordinate that is no number, which must count as outside.
  EXPECT_EQ(Eval("Game::IsSubmergible(Vector(Math::sqrt(-1.0f), 500, 0))"), 0);
}

TEST_F(GameAreasTest, PotentialCollisionsAndFreePlacesOnInvalidHandles) {
  EVehicle* car = Vehicle(1000.0f, 1000.0f, 25);
  // 100 away from the vehicle, within the distance of 200 asked for below; the next person is
  // thousands away.
  EPerson* near = Person(1100.0f, 1000.0f, ROLE_CIVILIAN);
  Person(9000.0f, 9000.0f, ROLE_CIVILIAN);
  // The global who has not been assigned yet, so its address is valid but the handle is empty.
  EXPECT_EQ(Eval("Game::GetPotentialCollisions(&who, actors, 200, ACTOR_PERSON)"), 0) << "an empty handle";
  EXPECT_EQ(Eval("Game::GetPotentialCollisions(nullptr, actors, 200, ACTOR_PERSON)"), 0);
  // Assigns the handle in the script; the trailing 0 gives Eval an integer.
  Eval("(who = Game::GetActor(" + std::to_string(car->mID) + "), 0)");
  EXPECT_EQ(Eval("Game::GetPotentialCollisions(&who, actors, 200, ACTOR_PERSON)"), 1);
  ASSERT_EQ(Eval("actors.GetNumActors()"), 1);
  EXPECT_EQ(Eval("actors.GetActor(0)->GetID()"), near->mID);
  // Both actors nearby are of other types than the one asked for, so there is no hit.
  EXPECT_EQ(Eval("Game::GetPotentialCollisions(&who, actors, 200, ACTOR_OPEN_HOUSE)"), 0);
  EXPECT_EQ(Eval("actors.GetNumActors()"), 1) << "no hit leaves the list";
  // An invalid object finds no place and leaves the position.
  EXPECT_EQ(Eval("Game::FindFreePosition(&none, place) || Game::FindAvailablePosition(&none, place, 50, false)"), 0);
  // The script starts place at (1, 2, 3), so a sum of 6 means it was left alone.
  EXPECT_EQ(EvalReal(pid, "place.x + place.y + place.z"), 6.0);
  EXPECT_EQ(Eval("Game::FindFreePosition(nullptr, place)"), 0);
}

TEST_F(GameAreasTest, TextsOverActorsAndPermanentLines) {
  EVehicle* car = Vehicle(1000.0f, 1000.0f, 25);
  // A reference to the engine's own list, so texts drawn by the script show up here. It is cleared
  // first to make the counts start from 0.
  std::vector<VisDebugText_t>& texts = VisCore::Get().m_Texts;
  texts.clear();
  Eval("(who = Game::GetActor(" + std::to_string(car->mID) + "), 0)");
  Eval("Game::PrintObjectText(who, \"stuck\")");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "stuck");
  EXPECT_TRUE(texts[0].world);
  Eval("(who = Actor(), Game::PrintObjectText(who, \"gone\"))");
  EXPECT_EQ(texts.size(), 1u) << "an empty handle draws nothing";
  texts.clear();

  PHControl* control = PHControl::GetInstance();
  std::vector<PHDebugLine>& lines = control->GetPermanentLines();
  // Exactly 2500 is not yet over the limit, so the next line makes 2501. The call after that finds
  // more than 2500, empties the list and adds its own, leaving 1.
  lines.assign(2500, PHDebugLine{});
  Eval("Game::DrawPermanentLine(place, place, 255, 0, 0)");
  EXPECT_EQ(lines.size(), 2501u) << "2500 lines simply grow";
  Eval("(place = Vector(4, 5, 6), Game::DrawPermanentLine(place, place, 0, 255, 0))");
  ASSERT_EQ(lines.size(), 1u) << "more than 2500 are emptied first";
  EXPECT_EQ(lines[0].green, 255);
  // The end point's z is the 6 of the place set in the same expression, so the remaining line is
  // the new one.
  EXPECT_EQ(lines[0].end[2], 6.0f);
  EXPECT_EQ(lines[0].width, 1.0f);
  Eval("(place.x = Math::sqrt(-1.0f), Game::DrawPermanentLine(place, place, 0, 0, 255))");
  EXPECT_EQ(lines.size(), 1u) << "a point that is no number";
  // The list belongs to the shared PHControl instance, so the lines are dropped before the test
  // ends.
  lines.clear();
}

}  // namespace
