// EFireObject: the operations the editor's fire-object tool calls (position,
// radii, moves onto the floor, default size), the editor ring of the two
// radii and the drawing of a selected fire. The same setters serve owners,
// scripts and the simulation.
#include <algorithm>

#include "app/picking.h"
#include "engine/core/vision.h"
#include "gfx/screenoverlays.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/fireobjecteditcommand.h"
#include "world/scenelink.h"
#include "world/undocommand.h"

// An editor command records always; the tool's own edits only while its
// dialog is shown.
void EFireObject::RecordEdit(const char* label, bool always) {
  // The setters call this before they change a field, so the command is built while the fire still
  // holds its old values.
  if (mIsTwin || !IsUndoRecording()) return;
  const SceneLink& link = GetSceneLink();
  if (!always && (link.editorFireDialogShown == nullptr || !link.editorFireDialogShown())) return;
  PushUndoCommand(new FireObjectEditCommand(this, label));
}

// Writes the fields directly and never calls RecordEdit, so applying a state adds no undo step.
// The radii are taken as given, without the clamping of the setters. The position is set before
// the groups move because their places are computed from it.
void EFireObject::TakeEditState(const VisVector_cl& position, float inner, float outer, const BLString& material) {
  mFirePosition = position;
  MoveGroup(mSmallEmitters, mSmallState);
  MoveGroup(mLargeEmitters, mLargeState);
  mInnerRadius = inner;
  mOuterRadius = outer;
  mMaterialName = material;
  RefreshMaterial();
  UpdateBounds();
  UpdateRing();
}

void EFireObject::UpdateBounds() {
  // The box is a cube around the inner radius; the outer radius has no part in it. With radius 50
  // at (100, 0, 0) it runs from (50, -50, -50) to (150, 50, 50).
  const VisVector_cl r(mInnerRadius, mInnerRadius, mInnerRadius);
  mBox.m_vMin = mFirePosition - r;
  mBox.m_vMax = mFirePosition + r;
  mBoxEmpty = false;
  if (mIsTwin || gScene == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  // Only the object the scene returns for this id is refiled, so a fire that is not the scene's
  // actor leaves the grid alone.
  if (grid.KeepsCells(this) || gScene->GetActor(mID) != this) return;
  grid.RefileActor(this);
}

void EFireObject::SetPosition(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  // While there is a game, an inactive fire keeps its place; without one it can still be moved.
  if (!mActive && GetSceneLink().HasGame()) return;
  RecordEdit("Position", false);
  mFirePosition = position;
  mFireRotation = rotation;
  MoveGroup(mSmallEmitters, mSmallState);
  MoveGroup(mLargeEmitters, mLargeState);
  UpdateBounds();
}

void EFireObject::SetInnerRadius(float radius) {
  RecordEdit("Inner-Radius", false);
  // Together with SetOuterRadius this keeps 0 <= inner <= outer. With an outer radius of 60,
  // asking for 80 gives 60, so to enlarge both radii set the outer one first.
  mInnerRadius = std::clamp(radius, 0.0f, mOuterRadius);
  UpdateBounds();
  UpdateRing();
}

void EFireObject::SetOuterRadius(float radius) {
  RecordEdit("Outer-Radius", false);
  mOuterRadius = std::max(radius, mInnerRadius);
  UpdateBounds();
  UpdateRing();
}

void EFireObject::Move(const VisVector_cl& offset) {
  RecordEdit("Move", false);
  mFirePosition += offset;
  MoveGroup(mSmallEmitters, mSmallState);
  MoveGroup(mLargeEmitters, mLargeState);
  UpdateBounds();
  UpdateRing();
}

void EFireObject::MoveToFloor() {
  RecordEdit("Move To Floor", true);
  // The centre is lifted by the inner radius, so the inner sphere rests on the ground: ground at
  // 12 and radius 50 give z = 62.
  mFirePosition.z = GroundHeightAtPoint(mFirePosition) + mInnerRadius;
  UpdateBounds();
  UpdateRing();
}

void EFireObject::MoveCenterToFloor() {
  RecordEdit("Move Center To Floor", true);
  mFirePosition.z = GroundHeightAtPoint(mFirePosition);
  UpdateBounds();
  UpdateRing();
}

void EFireObject::SetDefaultSize() {
  RecordEdit("Default Size", true);
  mOuterRadius = 2.0f * mInnerRadius;
  UpdateBounds();
  UpdateRing();
}

// ---------------------------------------------------------------- the editor ring

void EFireObject::UpdateRing() {
  if (!mRingShown || mRing == nullptr || !GetSceneLink().InEditor()) return;
  mRing->SetPosition(mFirePosition);
  mRing->SetInnerRadius(mInnerRadius);
  mRing->SetOuterRadius(mOuterRadius);
}

void EFireObject::SetRingVisible(bool visible) {
  // This compares with what is shown, not with what was last asked for.
  if (visible == mRingShown) return;
  ReleaseRing();
  mRingShown = visible;
  if (!visible) return;
  if (GetSceneLink().InEditor() && mActive) {
    MakeRing();
    UpdateRing();
  } else {
    // The flag falls back to false, so a later request made once the fire is active is not stopped
    // by the comparison at the top.
    mRingShown = false;
  }
}

void EFireObject::DrawSelected() {
  if (!Vision::IsInitialized()) return;
  const VColorRef yellow(255, 255, 0, 255), white(255, 255, 255, 255);
  // Three lines, one along each axis, reaching 30 units to either side of the point.
  const auto cross = [](const VisVector_cl& at, const VColorRef& colour) {
    for (int axis = 0; axis < 3; ++axis) {
      VisVector_cl half;
      half[axis] = 30.0f;
      Vision::Game.DrawSingleLine(at - half, at + half, colour, 1.0f);
    }
  };
  cross(VisVector_cl(mFirePosition.x, mFirePosition.y, GroundHeightAtPoint(mFirePosition)), yellow);
  DrawGroundCircle(mFirePosition, mInnerRadius, 20, 255, 255, 0, 1.0f);
  DrawGroundCircle(mFirePosition, mOuterRadius, 20, 255, 255, 0, 1.0f);
  cross(mFirePosition, white);
}
