// The members fuzzer's scene and its run over one input.
#include "baselib/strings/blwstring.h"
#include "tests/Scripting/fuzz/membersfuzzinput.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/espawnpoint.h"

namespace ScriptApi {

namespace {

// Builds one scene of bare, named objects and turns an input into a series of script member calls
// on them. MembersFuzzPrepare needs gScene to exist and returns handles to what it adds;
// MembersFuzzRun then takes those handles for input after input. One MembersFuzzInput is shared by
// the choice of handle and by the call itself, so the bytes a call uses up decide what the next
// call will be.
template <class T>
T* FuzzAdd(T* actor, const char16_t* name) {
  actor->SetName(BLWString(name));
  gScene->AddActor(actor, false);
  return actor;
}

}  // namespace

MembersFuzzScene MembersFuzzPrepare() {
  MembersFuzzScene s;
  s.object = GameObject(FuzzAdd(new EGenericObject(ACTOR_OBJECT), u"FuzzObject"));
  s.vehicle = GameObject(FuzzAdd(new EVehicle(), u"FuzzVehicle"));
  EPerson* person = FuzzAdd(new EPerson(), u"FuzzPerson");
  s.person = GameObject(person);
  s.personHandle = Person(person);
  s.house = OpenHouse(FuzzAdd(new EOpenHouse(), u"FuzzHouse"));
  EFireObject* fire = gScene->CreateFireObject(false);
  fire->SetName(BLWString(u"FuzzFire"));
  s.fire = FireObject(fire);
  EPath* path = gScene->CreatePath();
  path->SetName(BLWString(u"FuzzPath"));
  path->mPoints.AddVertex(0.0f, 0.0f, 0.0f);
  path->mPoints.AddVertex(100.0f, 0.0f, 0.0f);
  path->mLaneA.AddVertex(0.0f, 0.0f, 0.0f);
  path->mLaneA.AddVertex(100.0f, 0.0f, 0.0f);
  s.path = Path(path);
  ESpawnPoint* spawn = gScene->CreateSpawnPoint();
  spawn->SetName(BLWString(u"FuzzSpawn"));
  s.spawn = SpawnPoint(spawn);
  // The generic actor handle refers to the fire object, so the scene needs no further actor for
  // it.
  s.actor = Actor(fire);
  return s;
}

void MembersFuzzRun(MembersFuzzScene& scene, const uint8_t* data, size_t size) {
  MembersFuzzInput in(data, size);
  MembersFuzzArgs args;
  args.actor = &scene.actor;
  args.object = &scene.vehicle;
  args.path = &scene.path;
  args.person = &scene.personHandle;
  // At most 64 calls are made, however long the input. A call that starts on the last byte still
  // runs, with zeros for its arguments.
  for (int call = 0; call < 64 && in.More(); ++call) {
    const unsigned char pick = in.Byte();
    // The top bit asks for an empty handle and the remainder by 8 picks the class: 0x85 is 133,
    // 133 % 8 is 5, so it calls a path member on an empty Path.
    const bool empty = (pick & 0x80) != 0;
    switch (pick % 8) {
      case 0:
      case 1:
      case 2: {
        GameObject* kinds[3] = {&scene.object, &scene.vehicle, &scene.person};
        // The kind comes from the whole byte, not from the case: 8 lands in case 0, yet 8 % 3 is 2
        // and picks the person. The handle is a copy, so a call that reassigns it leaves the
        // scene's own handle alone.
        GameObject h = empty ? GameObject() : *kinds[pick % 3];
        MembersFuzzCallGameObject(in, h, args);
        break;
      }
      case 3: {
        OpenHouse h = empty ? OpenHouse() : scene.house;
        if (in.Bool()) {
          MembersFuzzCallOpenHouse(in, h, args);
        } else {
          // Runs the GameObject members on a handle whose real type is the derived OpenHouse.
          GameObject& base = h;
          MembersFuzzCallGameObject(in, base, args);
        }
        break;
      }
      case 4: {
        FireObject h = empty ? FireObject() : scene.fire;
        MembersFuzzCallFireObject(in, h, args);
        break;
      }
      case 5: {
        Path h = empty ? Path() : scene.path;
        MembersFuzzCallPath(in, h, args);
        break;
      }
      // Takes both 6 and 7, so spawn points come up twice as often as paths.
      default: {
        SpawnPoint h = empty ? SpawnPoint() : scene.spawn;
        MembersFuzzCallSpawnPoint(in, h, args);
        break;
      }
    }
  }
}

}  // namespace ScriptApi
