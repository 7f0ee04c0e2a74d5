// The handles of the script API and the lists of them, natively and from
// scripts: validity after deletion and id reuse, the kind tests of the
// conversions, Actor's members and their fallbacks, and the lists filled from
// the scene.
#include <gtest/gtest.h>

#include <cmath>

#include "Scripting/scripthandles.h"
#include "Scripting/scriptlists.h"
#include "tests/Scripting/scriptworld.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/espawnpoint.h"

// Inside the script API's namespace, its names come before the world's.
namespace ScriptApi {
namespace {

using HandleTest = ScriptWorldFixture;

// A fallback alone does not show that a handle is empty: GetType gives a real type and IsHidden
// says true, so callers have to ask IsValid. An empty handle also refuses the empty prefix, which
// a handle of a live actor accepts.
TEST_F(HandleTest, AnEmptyHandleGivesTheFallbacks) {
  Actor empty;
  EXPECT_FALSE(empty.IsValid());
  EXPECT_EQ(empty.GetID(), 0);
  EXPECT_EQ(empty.GetType(), ACTOR_FLOOR);
  EXPECT_TRUE(empty.IsHidden());
  EXPECT_STREQ(empty.GetName(), "");
  EXPECT_FALSE(empty.HasName("x"));
  EXPECT_FALSE(empty.HasNamePrefix(""));
  EXPECT_EQ(empty.GetUserData(), 0);
  EXPECT_EQ(empty.GetBoundingRadius(), 0.0f);
  EXPECT_EQ(empty.GetPosition().GetLen(), 0.0f);
  // The cast picks the conversion from another handle; a bare nullptr would not say which of the
  // pointer constructors is meant.
  GameObject object(static_cast<const Actor*>(nullptr));
  EXPECT_FALSE(object.IsValid());
}

// Neither the address nor the id may bring an old handle back to life. The copy is checked too,
// since it has to notice the deletion by itself.
TEST_F(HandleTest, AHandleOfADeletedActorIsInvalidEvenWhenItsIdIsGivenAgain) {
  EVehicle* truck = Add(new EVehicle(), u"Truck");
  Actor handle(truck);
  Actor copy(handle);
  ASSERT_TRUE(handle.IsValid());
  const int id = handle.GetID();
  EXPECT_EQ(id, truck->mID);
  // The next actor exists before the first goes, so the two never share an address.
  auto* successor = new EVehicle();
  gScene->RemoveActor(truck);
  EXPECT_FALSE(handle.IsValid());
  EXPECT_FALSE(copy.IsValid());
  // The id is set before the actor is added, so the scene files the newcomer under the number of
  // the removed truck. The assertion below makes sure the reuse really took place; without it the
  // checks on the old handle would prove nothing.
  successor->mID = id;
  Add(successor, u"Other");
  ASSERT_EQ(gScene->GetActor(id), successor);
  EXPECT_FALSE(handle.IsValid()) << "an old handle names no new actor of the same id";
  EXPECT_EQ(handle.GetID(), 0);
  EXPECT_STREQ(handle.GetName(), "");
  // A new handle made from the successor is valid although the id is the same, so validity belongs
  // to the actor a handle was made from and not to the number.
  EXPECT_TRUE(Actor(successor).IsValid());
}

TEST_F(HandleTest, NamesCompareWithoutCase) {
  EVehicle* truck = Add(new EVehicle(), u"FireTruck");
  Actor handle(truck);
  EXPECT_STREQ(handle.GetName(), "FireTruck");
  EXPECT_TRUE(handle.HasName("firetruck"));
  // HasName wants the whole name, so the first four letters of "FireTruck" are not enough.
  EXPECT_FALSE(handle.HasName("Fire"));
  EXPECT_FALSE(handle.HasName(nullptr));
  EXPECT_TRUE(handle.HasNamePrefix("fIRE"));
  EXPECT_TRUE(handle.HasNamePrefix(""));
  // A prefix longer than the name fails: "FireTruckX" has ten characters, the name nine.
  EXPECT_FALSE(handle.HasNamePrefix("FireTruckX"));
  EXPECT_FALSE(handle.HasNamePrefix(nullptr));
  handle.SetUserData(17);
  // The value is read from the actor itself, which shows that it is stored there and not in the
  // handle; other handles of the truck see it too.
  EXPECT_EQ(truck->mUserData, 17);
  EXPECT_EQ(handle.GetUserData(), 17);
  handle.Hide();
  EXPECT_TRUE(handle.IsHidden());
  handle.Show();
  EXPECT_FALSE(handle.IsHidden());
}

// A conversion between handle types never fails loudly: the wrong kind gives an invalid handle, so
// a script has to test IsValid after converting. One actor of each kind is made, and both matching
// and foreign sources are tried.
TEST_F(HandleTest, ConversionsTestTheKind) {
  EVehicle* truck = Add(new EVehicle(), u"Truck");
  EPath* path = gScene->CreatePath();
  EFireObject* fire = gScene->CreateFireObject(false);
  ESpawnPoint* spawn = gScene->CreateSpawnPoint();
  EPerson* person = Add(new EPerson(), u"Anna");
  EOpenHouse* house = Add(new EOpenHouse(), u"House");
  const Actor truckActor(truck), pathActor(path), fireActor(fire), spawnActor(spawn), personActor(person),
      houseActor(house);

  EXPECT_FALSE(FireObject(&truckActor).IsValid());
  EXPECT_TRUE(FireObject(&fireActor).IsValid());
  EXPECT_TRUE(Path(&pathActor).IsValid());
  EXPECT_FALSE(Path(&spawnActor).IsValid());
  EXPECT_FALSE(SpawnPoint(&pathActor).IsValid());
  EXPECT_TRUE(SpawnPoint(&spawnActor).IsValid());
  // An object is one of the kinds with a model.
  EXPECT_TRUE(GameObject(&truckActor).IsValid());
  EXPECT_FALSE(GameObject(&fireActor).IsValid());
  EXPECT_FALSE(GameObject(&pathActor).IsValid());
  EXPECT_TRUE(Vehicle(&truckActor).IsValid());
  EXPECT_FALSE(Vehicle(&personActor).IsValid());
  EXPECT_TRUE(Person(&personActor).IsValid());
  // Goes through an intermediate handle: the step from GameObject to Person or Vehicle tests the
  // kind again, and does not take every object for the wanted one.
  const GameObject personObject(&personActor);
  EXPECT_TRUE(Person(&personObject).IsValid());
  EXPECT_FALSE(Vehicle(&personObject).IsValid());
  EXPECT_TRUE(OpenHouse(&houseActor).IsValid());
  EXPECT_FALSE(OpenHouse(&truckActor).IsValid());
  // An invalid source gives an invalid handle.
  const GameObject empty;
  EXPECT_FALSE(Person(&empty).IsValid());
  EXPECT_FALSE(FireObject(static_cast<const Actor*>(nullptr)).IsValid());
}

TEST_F(HandleTest, PositionsOfTheActorAndOfTheObjectDiffer) {
  EVehicle* truck = Add(new EVehicle(), u"Truck");
  truck->SetPositionXYZ(100.0f, 50.0f, 0.0f);
  // Set by hand to lie 40 above the model position, so that z alone tells which of the two a
  // handle returned.
  truck->mCentre = VisVector_cl(100.0f, 50.0f, 40.0f);
  Actor actor(truck);
  GameObject object(truck);
  // The static type is now Actor while the object is a GameObject, so the calls below show whether
  // the override is reached through the base.
  Actor& asActor = object;
  EXPECT_EQ(actor.GetPosition().z, 40.0f) << "the box centre";
  EXPECT_EQ(asActor.GetPosition().z, 0.0f) << "the model position, through the virtual slot";
  asActor.SetPosition(Vector(7.0f, 8.0f, 9.0f));
  EXPECT_EQ(truck->mPosition.x, 7.0f);
  // A plain actor handle moves nothing.
  actor.SetPosition(Vector(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(truck->mPosition.x, 7.0f);
}

// A fire answers false and a vehicle takes the terrain, which is checked on the actor itself.
// Scripts can tell from the result whether the call had any effect.
TEST_F(HandleTest, TerrainAndRouterOnlyForRoutedKinds) {
  EFireObject* fire = gScene->CreateFireObject(false);
  EVehicle* truck = Add(new EVehicle(), u"Truck");
  Actor fireHandle(fire);
  EXPECT_FALSE(fireHandle.SetTerrain(TERRAIN_BOAT));
  EXPECT_FALSE(fireHandle.RemoveFromRouter());
  Actor truckHandle(truck);
  EXPECT_TRUE(truckHandle.SetTerrain(TERRAIN_BOAT));
  EXPECT_EQ(truck->mTerrain, TERRAIN_BOAT);
  // The test makes no virtual object, so both calls answer false even for a routed kind.
  EXPECT_FALSE(truckHandle.SetVirtualObjectTerrain("Water"));
  Vector inside(0.0f, 0.0f, 0.0f);
  EXPECT_FALSE(truckHandle.IsInsideVirtualObject(inside));
}

// ---- lists

class ListTest : public ScriptWorldFixture {
 protected:
  // The base SetUp has to run first, as it prepares the scene that the actors are added to. The
  // counts in the tests below rest on this set: four vehicles named "Police", one named "Taxi",
  // one person, one fire and one path.
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    for (int type : {14, 16, 18, 19, 25}) {
      auto* vehicle = new EVehicle();
      vehicle->SetVehicleRole(type);
      Add(vehicle, type == 25 ? u"Taxi" : u"Police");
    }
    // Added after the vehicles, which puts the person at index 5 of the object list; a test below
    // removes the person and looks at that index.
    civilian = Add(new EPerson(), u"Anna");
    civilian->SetRole(ROLE_CIVILIAN, false);
    gScene->CreateFireObject(false)->SetName(BLWString(u"Fire"));
    gScene->CreatePath()->SetName(BLWString(u"Route"));
  }
  // The scene holds the actor. Once a test has removed it, this pointer must not be used again.
  EPerson* civilian = nullptr;
};

TEST_F(ListTest, ListsFromTheScene) {
  // An empty name and a null name both select everything. The result is compared with the scene's
  // own count and not with a fixed number, so actors from the base fixture do not disturb it.
  ActorList all("");
  EXPECT_EQ(all.GetNumActors(), gScene->GetActorCount());
  EXPECT_EQ(ActorList(static_cast<const char*>(nullptr)).GetNumActors(), gScene->GetActorCount());
  GameObjectList objects("");
  EXPECT_EQ(objects.GetNumObjects(), 6) << "five vehicles and a person; not the fire or the path";
  // The two types joined by "or" match nothing, where a mask would have given six: five vehicles
  // and one person.
  EXPECT_EQ(ActorList(static_cast<ActorType>(ACTOR_VEHICLE | ACTOR_PERSON)).GetNumActors(), 0) << "a type, not a mask";
  EXPECT_EQ(ActorList(ACTOR_VEHICLE).GetNumActors(), 5);
  EXPECT_EQ(VehicleList("POLICE").GetNumVehicles(), 4);
  // Selects by a range of roles, not by name: three of the five vehicles lie within it. Both ends
  // belong to the range, as the squad test below shows by passing the same role twice and getting
  // one vehicle.
  EXPECT_EQ(VehicleList(VT_POLICE_SW, VT_POLICE_WAW).GetNumVehicles(), 3);
  EXPECT_EQ(PersonList(ROLE_CIVILIAN).GetNumPersons(), 1);
  EXPECT_EQ(PersonList(ROLE_SQUAD).GetNumPersons(), 0);
  EXPECT_EQ(FireObjectList("fire").GetNumFireObjects(), 1);
  EXPECT_EQ(PathList("").GetNumPaths(), 1);
  EXPECT_EQ(OpenHouseList("").GetNumOpenHouses(), 0);
  EXPECT_EQ(SpawnPointList("").GetNumSpawnPoints(), 0);
  // In the order of the ids.
  for (int i = 1; i < all.GetNumActors(); ++i) EXPECT_LT(all.GetActor(i - 1)->GetID(), all.GetActor(i)->GetID());
  // The count itself is the first index past the end. Out of range on either side gives null and
  // not an invalid handle, so a script must check the pointer before it uses it.
  EXPECT_EQ(objects.GetObject(objects.GetNumObjects()), nullptr);
  EXPECT_EQ(objects.GetObject(-1), nullptr);
  EXPECT_EQ(ActorList("nobody").GetNumActors(), 0);
  EXPECT_EQ(ActorList("nobody").GetActor(0), nullptr);
}

// ContainsSquad and ContainsNonSquad are not opposites: for the taxi both are false, because the
// second looks at no vehicles. Only the civilian makes it true here.
TEST_F(ListTest, SquadQueries) {
  GameObjectList police("Police");
  EXPECT_TRUE(police.ContainsSquad());
  EXPECT_TRUE(police.ContainsPoliceSquad());
  EXPECT_FALSE(police.ContainsNonSquad());
  GameObjectList taxi("Taxi");
  EXPECT_FALSE(taxi.ContainsSquad());
  EXPECT_FALSE(taxi.ContainsNonSquad()) << "vehicles are not considered";
  EXPECT_FALSE(taxi.ContainsPoliceSquad());
  GameObjectList anna("Anna");
  EXPECT_TRUE(anna.ContainsNonSquad());
  EXPECT_FALSE(anna.ContainsSquad());
  // The getaway car alone is no police unit.
  VehicleList getaway(VT_POLICE_GETAWAY, VT_POLICE_GETAWAY);
  ASSERT_EQ(getaway.GetNumVehicles(), 1);
  GameObjectList one;
  // This car is named "Police" like the other three, so a false answer from ContainsPoliceSquad
  // has to come from its role.
  one.Append(getaway.GetVehicle(0)->GetObject());
  EXPECT_FALSE(one.ContainsPoliceSquad());
  EXPECT_TRUE(one.ContainsSquad());
}

// A list is a snapshot: removing an actor from the scene does not shorten it, so loops over a list
// can meet invalid entries. The counting queries skip those.
TEST_F(ListTest, EntriesOfDeletedObjectsStayAndAreInvalid) {
  GameObjectList objects("");
  GameObjectList copy(objects);
  EFireObject* fire = gScene->CreateFireObject(false);
  // The link is made in both directions, the fire's owner and the person's list of fires, so that
  // the fire counts as the person's when the list looks for burning objects.
  fire->mOwner = civilian;
  civilian->mFireChildren.Add(fire);
  fire->mActive = true;
  // Without a mission the game leaves the fire's burning flag as it is.
  fire->mBurning = true;
  fire->Burn();
  EXPECT_EQ(objects.GetNumBurningObjects(), 1);
  EXPECT_EQ(objects.GetNumObjectsWithStatus(OBS_NORMAL), 6);
  gScene->RemoveActor(civilian);
  EXPECT_EQ(objects.GetNumObjects(), 6);
  // Index 5 is the removed person. The entry is still there as a handle, which is why the call
  // through the pointer is allowed.
  EXPECT_FALSE(objects.GetObject(5)->IsValid());
  EXPECT_EQ(objects.GetNumBurningObjects(), 0);
  // The total stays at 6 while the normal ones drop from 6 to 5: the invalid entry is not counted
  // under the fallback of its status.
  EXPECT_EQ(objects.GetNumObjectsWithStatus(OBS_NORMAL), 5);
  // A copy has handles of its own: they outlive the source list.
  GameObject* fromSource = objects.GetObject(0);
  {
    GameObjectList temporary(objects);
    // The target already holds six entries, so the assignment has to replace them. The source is
    // destroyed at the end of the block, and the reads after it would touch freed handles if the
    // two lists shared them.
    copy = temporary;
  }
  // Different handle objects with the same id: the entries were copied, and they still name the
  // same actor.
  EXPECT_NE(copy.GetObject(0), fromSource);
  EXPECT_EQ(copy.GetObject(0)->GetID(), fromSource->GetID());
  GameObjectList& same = copy;
  // Self-assignment through a second name for the same list. An assignment that cleared its own
  // entries before copying them would end with 0 instead of 6.
  copy = same;
  EXPECT_EQ(copy.GetNumObjects(), 6);
}

// ---- from scripts

TEST_F(ListTest, ScriptsHoldHandlesAndListsAcrossCalls) {
  // The list is a global of the script and is filled when the script is loaded, after SetUp has
  // added the vehicles. OnLoad copies the first entry into a handle of the script's own, and the
  // later calls show that both last from one evaluation to the next.
  const int pid = Start("handles.script",
                        "ActorList vehicles(ACTOR_VEHICLE);\n"
                        "Actor first;\n"
                        "int Count() { return vehicles.GetNumActors(); }\n"
                        "void OnLoad() { first = *vehicles.GetActor(0); }\n"
                        "bool FirstValid() { return first.IsValid(); }\n"
                        "int Kind() { GameObject o(&first); Vehicle v(&o); return v.IsValid() ? o.GetType() : -1; }\n"
                        "bool ThroughBase() { FireObject f(&first); Actor* a = &f; return a->IsValid(); }\n");
  ASSERT_GT(pid, 0) << console.All();
  EXPECT_EQ(EvalInt(pid, "Count()"), 5);
  EXPECT_EQ(EvalInt(pid, "FirstValid()"), 1);
  // Kind goes from Actor to GameObject to Vehicle and gives -1 if the last step is refused, so the
  // vehicle type here proves the whole chain.
  EXPECT_EQ(EvalInt(pid, "Kind()"), ACTOR_VEHICLE);
  EXPECT_EQ(EvalInt(pid, "ThroughBase()"), 0) << "the fire handle's own test, through the virtual slot";
  // Read before the removal, since the handle gives 0 afterwards.
  const int id = static_cast<int>(EvalInt(pid, "first.GetID()"));
  gScene->RemoveActor(gScene->GetActor(id));
  EXPECT_EQ(EvalInt(pid, "FirstValid()"), 0);
  EXPECT_EQ(EvalInt(pid, "first.GetID()"), 0);
  EXPECT_EQ(EvalInt(pid, "Count()"), 5) << "the list keeps its entry";
  // The entry in the list and the copy in "first" are separate handles, and both become invalid
  // when the actor goes.
  EXPECT_EQ(EvalInt(pid, "vehicles.GetActor(0)->IsValid()"), 0);
}

}  // namespace
}  // namespace ScriptApi
