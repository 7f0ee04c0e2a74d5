// OpenHouse's members from compiled scripts: the kind test of its
// conversions, the persons and fires inside, the entrance and the fallbacks.
#include <gtest/gtest.h>

#include <string>

#include "Scripting/scripthandles.h"
#include "tests/Scripting/scriptworld.h"
#include "units/eperson.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/house.h"

namespace ScriptApi {
namespace {

// Reads and changes one open house from both sides: natively through the house pointer and from a
// script through the handle h. SetUp places the open house and a plain one, then starts the
// script, whose OnLoad binds h and shed by name, while none stays unbound for the fallbacks. The
// small script functions wrap calls that need a local list or a conversion, so that a test can
// evaluate them as one expression.
class OpenHouseApiTest : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so it is checked here before
    // the scene is used.
    if (HasFatalFailure()) return;
    house = Add(new EOpenHouse(), u"Villa");
    Add(new House(), u"Shed");
    pid = Start("openhouse.script",
                "OpenHouse h, none;\n"
                "GameObject shed;\n"
                "FireObjectList fires;\n"
                "void OnLoad() {\n"
                "  GameObjectList villa(\"Villa\"); h = OpenHouse(villa.GetObject(0));\n"
                "  GameObjectList s(\"Shed\"); shed = *s.GetObject(0);\n"
                "}\n"
                "bool ShedAsHouse() { OpenHouse o(&shed); return o.IsValid(); }\n"
                "int Squad() { PersonList l = h.GetSquadPersonsInside(); return l.GetNumPersons(); }\n"
                "bool SquadValid() { PersonList l = h.GetSquadPersonsInside(); return l.GetPerson(0)->IsValid(); }\n"
                "bool Fires() { return h.GetInhouseFires(fires); }\n"
                "void FillFires() { fires = FireObjectList(\"\"); }\n");
    ASSERT_GT(pid, 0) << console.All();
  }
  EOpenHouse* house = nullptr;
  int pid = 0;
};

TEST_F(OpenHouseApiTest, ConversionsAndFallbacks) {
  EXPECT_EQ(EvalInt(pid, "h.IsValid()"), 1);
  EXPECT_EQ(EvalInt(pid, "ShedAsHouse()"), 0) << "a plain house is no open house";
  EXPECT_EQ(EvalInt(pid, "shed.IsValid()"), 1);
  // On a valid house, too, a child that does not exist gives -1.
  EXPECT_EQ(EvalInt(pid, "h.GetChildID(77)"), -1);
  struct Case {
    const char* expression;
    double value;
  };
  // The child ID falls back to -1, but the door and jumppad IDs fall back to 0.
  const Case cases[] = {
      {"none.IsLocked()", 0},
      {"none.GetEntranceDoorID()", 0},
      {"none.GetChildID(0)", -1},
      {"none.IsOpen()", 0},
      {"none.HasJumppad()", 0},
      {"none.GetJumppadID()", 0},
      {"none.NumSquadPersonsInside()", 0},
      {"none.GetDoorPosition(1, true).GetLen()", 0},
      {"none.GetSquadPersonsInside().GetNumPersons()", 0},
      {"none.GetInhouseFires(fires)", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(EvalReal(pid, c.expression), c.value) << c.expression;
  // State 2 means installed and no longer installing.
  house->mJumppadState = 2;
  house->mJumppadId = 31;
  EXPECT_EQ(EvalInt(pid, "h.IsJumppadInstalled()"), 1);
  EXPECT_EQ(EvalInt(pid, "h.IsJumppadInstalling()"), 0);
  EXPECT_EQ(EvalInt(pid, "h.GetJumppadID()"), 31);
  // Virtual members through the base: the open house's own test.
  EXPECT_EQ(EvalInt(pid, "[]{ Actor* a = &h; return a->IsValid(); }()"), 1);
  // The script still holds h when the house goes; the handle has to turn invalid, also when asked
  // through the base pointer.
  gScene->RemoveActor(house);
  EXPECT_EQ(EvalInt(pid, "[]{ Actor* a = &h; return a->IsValid(); }()"), 0);
}

TEST_F(OpenHouseApiTest, PersonsAndFiresInside) {
  EPerson* firefighter = Add(new EPerson(), u"Anna");
  house->AddSquadPerson(firefighter);
  EXPECT_EQ(EvalInt(pid, "h.NumSquadPersonsInside()"), 1);
  EXPECT_EQ(EvalInt(pid, "h.NumNonSquadPersonsInside()"), 0);
  EXPECT_EQ(EvalInt(pid, "Squad()"), 1);
  EXPECT_EQ(EvalInt(pid, "SquadValid()"), 1);

  EFireObject* outside = gScene->CreateFireObject(false);
  // Owned by the house and listed among its fires, but without mInside, so it does not count as an
  // in-house fire.
  outside->mOwner = house;
  house->mFireChildren.Add(outside);
  Eval(pid, "FillFires()");
  const long long filled = EvalInt(pid, "fires.GetNumFireObjects()");
  // The list must hold something first, or an untouched list could not be told from a cleared one.
  ASSERT_EQ(filled, 1);
  EXPECT_EQ(EvalInt(pid, "Fires()"), 0) << "no fire inside";
  EXPECT_EQ(EvalInt(pid, "fires.GetNumFireObjects()"), filled) << "the list stays as the script filled it";
  EFireObject* inside = gScene->CreateFireObject(false);
  inside->mInside = true;
  inside->mOwner = house;
  house->mFireChildren.Add(inside);
  // The house now has two fires and the list gets just one; the ID shows that it is the one
  // inside.
  EXPECT_EQ(EvalInt(pid, "Fires()"), 1);
  EXPECT_EQ(EvalInt(pid, "fires.GetNumFireObjects()"), 1);
  EXPECT_EQ(EvalInt(pid, "fires.GetFireObject(0)->GetID()"), inside->mID);
}

}  // namespace
}  // namespace ScriptApi
