// How scripts call the natives on a small scene: the defaults a script leaves
// out reach the world as the tables give them, each overload is the one its
// arguments choose, a virtual member called through Actor* is the derived
// class's, and reference parameters write the script's own variables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/ecutscene.h"
#include "Scripting/scripthandles.h"
#include "actions/eactionfindpath.h"
#include "engine/core/viscore.h"
#include "tests/Scripting/scriptworld.h"
#include "units/eperson.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace ScriptApi {
namespace {

class ScriptCallsTest : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    if (HasFatalFailure()) return;
    a = Add(new EGenericObject(ACTOR_OBJECT), u"A");
    a->SetPositionXYZ(0.0f, 0.0f, 0.0f);
    b = Add(new EGenericObject(ACTOR_OBJECT), u"B");
    b->SetPositionXYZ(3.0f, 4.0f, 0.0f);
    walker = Add(new EPerson(), u"Walker");
    walker->SetPositionXYZ(-200.0f, 0.0f, 0.0f);
    pid = Start("calls.script",
                "GameObject Named(const char* name) {\n"
                "  GameObjectList list(name);\n"
                "  return list.GetNumObjects() > 0 ? *list.GetObject(0) : GameObject();\n"
                "}\n"
                "GameObject a, b, walker;\n"
                "float x = 3.0f, y = 4.0f, z = 0.0f;\n"
                "void OnLoad() { a = Named(\"A\"); b = Named(\"B\"); walker = Named(\"Walker\"); }\n"
                "Vector Through(Actor* actor) { return actor->GetPosition(); }\n");
    ASSERT_GT(pid, 0) << console.All();
  }

  EGenericObject* a = nullptr;
  EGenericObject* b = nullptr;
  EPerson* walker = nullptr;
  int pid = 0;
};

TEST_F(ScriptCallsTest, TheDefaultsLeftOutReachTheWorld) {
  // The bounding box drawn in the colour given, blue left at its default.
  a->mBox = VisBoundingBox_cl(VisVector_cl(-1, -1, -1), VisVector_cl(1, 1, 1));
  a->mBoxEmpty = false;
  VisCore::Get().m_Lines.clear();
  Eval(pid, "a.DrawBoundingBox(1, 2)");
  ASSERT_EQ(VisCore::Get().m_Lines.size(), 12u);
  const VColorRef& colour = VisCore::Get().m_Lines.front().color;
  EXPECT_EQ(int(colour.r), 1);
  EXPECT_EQ(int(colour.g), 2);
  EXPECT_EQ(int(colour.b), 255);
  VisCore::Get().m_Lines.clear();
  // The cutscene camera from the start to NULLVECTOR.
  ECutScene* cut = Mission()->GetCutScene();
  ASSERT_NE(cut, nullptr);
  Eval(pid, "Camera::Move(Vector(100, 200, 300))");
  ASSERT_EQ(cut->GetPathPoints().size(), 2u);
  EXPECT_EQ(cut->GetPathPoints()[0].x, 100.0f);
  EXPECT_EQ(cut->GetPathPoints()[1].x, 0.0f);
  EXPECT_EQ(cut->GetPathPoints()[1].y, 0.0f);
  EXPECT_EQ(cut->GetPathPoints()[1].z, 0.0f);
}

TEST_F(ScriptCallsTest, EachOverloadIsTheOneItsArgumentsChoose) {
  GameObject first(a);
  GameObject second(b);
  const float quick = first.Distance(&second);
  ASSERT_NE(quick, 5.0f) << "the object forms take the quick root";
  struct Case {
    const char* expression;
    double value;
  };
  const Case cases[] = {
      {"a.Distance(&b)", quick},
      {"a.Distance(b)", quick},
      {"a.Distance(3.0f, 4.0f, 0.0f)", 5.0},
      {"a.Distance((GameObject*)nullptr)", 1e30f},
      {"b.GetTargetPoint(&a, TARGET_ANY).x", second.GetTargetPoint(&first, TARGET_ANY).x},
      {"b.GetTargetPoint(a, TARGET_ANY).x", second.GetTargetPoint(&first, TARGET_ANY).x},
      {"b.GetTargetPoint((Actor*)nullptr, TARGET_ANY).x", 3.0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(static_cast<float>(EvalReal(pid, c.expression)), c.value) << c.expression;

  // The three moves: to a point, to an object, to an object by its id.
  struct Move {
    const char* push;
    int targetId;  // -1 for a move to a point
  };
  const Move moves[] = {
      {"walker.PushActionMove(ACTION_NEWLIST, Vector(-150, 0, 0))", -1},
      {"walker.PushActionMove(ACTION_NEWLIST, &b, TARGET_ANY)", b->mID},
      {"walker.PushActionMove(ACTION_NEWLIST, a.GetID(), TARGET_ANY)", a->mID},
  };
  for (const Move& m : moves) {
    walker->ClearActions();
    Eval(pid, m.push);
    ASSERT_GT(walker->GetActionCount(), 0) << m.push;
    auto* move = dynamic_cast<EActionFindPath*>(walker->GetActionList()->GetHead());
    ASSERT_NE(move, nullptr) << m.push;
    if (m.targetId < 0)
      EXPECT_EQ(move->mTargetPoint.x, -150.0f) << m.push;
    else
      EXPECT_EQ(move->mTargetId, m.targetId) << m.push;
  }
}

TEST_F(ScriptCallsTest, VirtualMembersAndReferenceParameters) {
  // GameObject's GetPosition gives the stored height of an object without
  // floor placement; Actor's would give the position's.
  a->mPlacement = PLACEMENT_NONE;
  a->mHeight = 12.5f;
  EXPECT_DOUBLE_EQ(EvalReal(pid, "Through(&a).z"), 12.5);
  // float& parameters are the script's variables.
  Eval(pid, "Math::NormalizeVector(x, y, z)");
  EXPECT_NEAR(EvalReal(pid, "x"), 0.6, 1e-6);
  EXPECT_NEAR(EvalReal(pid, "y"), 0.8, 1e-6);
  // A field the script set is what the next call reads.
  EXPECT_DOUBLE_EQ(EvalReal(pid, "[]{ Vector v(0, 0, 0); v.x = 1.0f; return a.Distance(v.x, v.y, v.z); }()"), 1.0);
}

}  // namespace
}  // namespace ScriptApi
