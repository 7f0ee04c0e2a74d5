// The PathTest handle and the Router namespace over the route finder's tests.
#include "Scripting/scriptpathtest.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"
#include "router/eroutefinder.h"
#include "router/pathtest.h"

namespace ScriptApi {

namespace {

// Looks for the pointer in the route finder's list by comparing addresses alone, without reading
// through it, so it can be asked about a test that has already been deleted. IsDestroyed is asked
// before GetInstance so that a handle outliving the route finder is simply reported as not held.
bool HoldsPathTest(const ::PathTest* test) {
  if (test == nullptr || ERouteFinder::IsDestroyed()) return false;
  for (auto* node = ERouteFinder::GetInstance()->GetPathTests().GetHead(); node != nullptr; node = node->next)
    if (node->value == test) return true;
  return false;
}

bool IsFinitePoint(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

PathTest::PathTest() : mTest(nullptr) {}
PathTest::PathTest(const PathTest& other) : mTest(other.mTest) {}
PathTest::PathTest(::PathTest* test) : mTest(test) {}
PathTest::~PathTest() {}

// Assignment does not rebind: after a = b, a still refers to its own test. To get a handle on b's
// test, construct a new one from b.
PathTest& PathTest::operator=(const PathTest&) { return *this; }

::PathTest* PathTest::Test() const { return HoldsPathTest(mTest) ? mTest : nullptr; }

bool PathTest::IsValid() const { return Test() != nullptr; }

void PathTest::Recalculate() {
  // The list is searched again on every call instead of trusting mTest, because the test may have
  // been deleted between two script calls.
  if (::PathTest* test = Test()) test->Recalculate();
}

void PathTest::ShowResults() const {
  if (::PathTest* test = Test()) test->ShowResults();
}

void PathTest::ShowTest() const {
  if (::PathTest* test = Test()) test->ShowTest();
}

void PathTest::SetStart(const Vector& pos_) {
  // The point is checked only once the test is known to exist; a NaN or infinite coordinate leaves
  // the old start in place.
  if (::PathTest* test = Test(); test != nullptr && IsFinitePoint(pos_)) test->SetStart(VisVector_cl(pos_.x, pos_.y, pos_.z));
}

bool PathTest::HasStart() const {
  ::PathTest* test = Test();
  return test != nullptr && test->HasStart();
}

void PathTest::AddPointTarget(const Vector& pos_) {
  if (::PathTest* test = Test(); test != nullptr && IsFinitePoint(pos_))
    test->AddPointTarget(VisVector_cl(pos_.x, pos_.y, pos_.z));
}

void PathTest::ClearTargets() {
  if (::PathTest* test = Test()) test->ClearTargets();
}

int PathTest::GetNrTargets() const {
  ::PathTest* test = Test();
  return test != nullptr ? test->GetNrTargets() : 0;
}

const char* PathTest::GetName() const {
  ::PathTest* test = Test();
  // Null means there is no test, while an existing test without a name gives an empty string.
  if (test == nullptr) return nullptr;
  const char* name = test->GetName().c_str();
  return name != nullptr ? name : "";
}

void PathTest::SetName(const char* name_) {
  if (::PathTest* test = Test()) test->SetName(BLString(name_ != nullptr ? name_ : ""));
}

bool PathTest::SetSelectedPoint(const Vector& pos_) {
  ::PathTest* test = Test();
  // False covers a missing test, a coordinate that is not finite and a refusal by the test itself.
  return test != nullptr && IsFinitePoint(pos_) && test->SetSelectedPoint(VisVector_cl(pos_.x, pos_.y, pos_.z));
}

bool PathTest::HasSelectedPoint() const {
  ::PathTest* test = Test();
  return test != nullptr && test->HasSelectedPoint();
}

void PathTest::DeleteSelectedPoint() {
  if (::PathTest* test = Test()) test->DeleteSelectedPoint();
}

void PathTest::MoveSelectedPoint(const Vector& pos_) {
  if (::PathTest* test = Test(); test != nullptr && IsFinitePoint(pos_))
    test->MoveSelectedPoint(VisVector_cl(pos_.x, pos_.y, pos_.z));
}

namespace Router {

PathTest AddPathTest() { return PathTest(ERouteFinder::GetInstance()->AddPathTest()); }

PathTest FindPathTest(const char* name_) {
  // A null name gives an empty handle without a search.
  if (name_ == nullptr) return PathTest();
  return PathTest(ERouteFinder::GetInstance()->FindPathTest(BLString(name_)));
}

void DeletePathTest(const char* name_) {
  ERouteFinder* finder = ERouteFinder::GetInstance();
  ::PathTest* test = name_ != nullptr ? finder->FindPathTest(BLString(name_)) : nullptr;
  // A null name takes the same way out as an unknown one. It is logged as an empty string because
  // printing null with %s is undefined.
  if (test == nullptr) {
    LogPrintf("?Router::DeletePathTest: no path test \"%s\"; nothing deleted", name_ != nullptr ? name_ : "");
    return;
  }
  // Handles that scripts still hold on this test become invalid by themselves, as their next
  // lookup no longer finds it in the list.
  finder->RemovePathTest(test);
}

void DeleteAllPathTests() { ERouteFinder::GetInstance()->ClearPathTests(); }

void RunPathTests() { ERouteFinder::GetInstance()->RunPathTests(); }

}  // namespace Router
}  // namespace ScriptApi
