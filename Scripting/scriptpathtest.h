#pragma once
// The script API's route-finder tests: the PathTest handle over one path test
// of the route finder (never owned) and the Router namespace that makes,
// finds, deletes and runs them. A handle whose test the route finder no
// longer holds is invalid, and every member of an invalid handle does
// nothing and gives false, 0 or null.
#include "Scripting/vector.h"

class PathTest;

namespace ScriptApi {

class PathTest {
 public:
  PathTest();
  PathTest(const PathTest&);
  // The game's side: a handle of the route finder's test.
  explicit PathTest(::PathTest* test);
  ~PathTest();
  // Leaves this handle as it was.
  PathTest& operator=(const PathTest&);

  bool IsValid() const;
  void Recalculate();
  void ShowResults() const;
  void ShowTest() const;
  void SetStart(const Vector& pos_);
  bool HasStart() const;
  void AddPointTarget(const Vector& pos_);
  void ClearTargets();
  int GetNrTargets() const;
  const char* GetName() const;
  void SetName(const char* name_);
  // The start or the target nearest the position within 40.
  bool SetSelectedPoint(const Vector& pos_);
  bool HasSelectedPoint() const;
  void DeleteSelectedPoint();
  void MoveSelectedPoint(const Vector& pos_);

  ::PathTest* GetTest() const { return mTest; }

 private:
  // The test while the route finder still holds it.
  ::PathTest* Test() const;

  ::PathTest* mTest;
};

namespace Router {

PathTest AddPathTest();
// The first test of the name (ignoring case), or an empty handle.
PathTest FindPathTest(const char* name_);
// Deletes the test of the name alone; an unknown name changes nothing and is
// logged.
void DeletePathTest(const char* name_);
void DeleteAllPathTests();
void RunPathTests();

}  // namespace Router
}  // namespace ScriptApi
