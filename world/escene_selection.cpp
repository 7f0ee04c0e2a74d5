// EScene: the selections of the four player slots, the editor's undoable
// deselection, the rubber band and the group keys.
#include <algorithm>
#include <cmath>

#include "app/vcamera.h"
#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/input/visinput.h"
#include "engine/math/vismath.h"
#include "engine/render/visrendercontext.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscontextcamera.h"
#include "engine/scene/visgame.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/deselectcommand.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// Compares pointers, not ids, in one linear walk. DeselectForPlayer and DeselectEverywhere ask it
// before they touch an object's mark.
bool InList(const list<EGenericObject*>& selection, const EGenericObject* object) {
  for (auto* n = selection.GetHead(); n != nullptr; n = n->next)
    if (n->value == object) return true;
  return false;
}

// 2-D segments p1-p2 and q1-q2 cross (bounds included).
bool SegmentsCross(float p1x, float p1y, float p2x, float p2y, float q1x, float q1y, float q2x, float q2y) {
  // Signed area: the sign tells on which side of the line a-b the point c lies, and 0 means on the
  // line. With a = (0,0), b = (10,0), c = (5,3) it gives 30; c = (5,-3) gives -30.
  auto cross = [](float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  };
  const float d1 = cross(q1x, q1y, q2x, q2y, p1x, p1y), d2 = cross(q1x, q1y, q2x, q2y, p2x, p2y);
  const float d3 = cross(p1x, p1y, p2x, p2y, q1x, q1y), d4 = cross(p1x, p1y, p2x, p2y, q2x, q2y);
  // A true crossing: the ends of each segment lie strictly on opposite sides of the other one.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  // A plain box test. It proves that c lies on a-b only because the callers below have already
  // found the cross product to be 0.
  auto on = [](float ax, float ay, float bx, float by, float cx, float cy) {
    return std::min(ax, bx) <= cx && cx <= std::max(ax, bx) && std::min(ay, by) <= cy && cy <= std::max(ay, by);
  };
  // Touching and collinear cases. For p from (0,0) to (5,0) and q from (5,-5) to (5,5), d2 is 0
  // and (5,0) lies within q, so the segments count as crossing.
  return (d1 == 0 && on(q1x, q1y, q2x, q2y, p1x, p1y)) || (d2 == 0 && on(q1x, q1y, q2x, q2y, p2x, p2y)) ||
         (d3 == 0 && on(p1x, p1y, p2x, p2y, q1x, q1y)) || (d4 == 0 && on(p1x, p1y, p2x, p2y, q2x, q2y));
}

// How far, in pixels, the projection of any point of a sphere can lie from the projection of
// its centre in the main view: a point c + u (|u| <= r) moves off it by at most
// f r (depth + |lateral|) / (depth (depth - r)), with |lateral| <= |c - eye|.
class ProjectedReach {
 public:
  // Every early return leaves mFocal at 0, which Of answers with -1, so a missing view means "no
  // bound" and not a bound of zero.
  ProjectedReach() {
    const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    if (context == nullptr || context->GetCamera() == nullptr) return;
    mEye = context->GetCamera()->GetPosition();
    mForward = context->GetCamera()->GetRotation().GetColumn(0);
    float fovX = 0.0f, fovY = 0.0f;
    context->GetFinalFOV(fovX, fovY);
    int vx = 0, vy = 0, w = 0, h = 0;
    context->GetViewport(vx, vy, w, h);
    const float tx = std::tan(VisMath_cl::DegToRad(fovX) * 0.5f), ty = std::tan(VisMath_cl::DegToRad(fovY) * 0.5f);
    // The larger of the two focal lengths in pixels, so that one number bounds the shift on both
    // axes. A width of 1000 at 90 degrees gives 500, a height of 800 at 90 degrees gives 400; 500
    // is kept.
    if (tx > 0.0f && ty > 0.0f) mFocal = std::max(0.5f * static_cast<float>(w) / tx, 0.5f * static_cast<float>(h) / ty);
  }
  // The bound in pixels (one added for rounding); -1 when none holds (the sphere reaches the
  // camera's plane, or there is no view).
  float Of(const VisVector_cl& centre, float radius) const {
    if (!(mFocal > 0.0f)) return -1.0f;
    const VisVector_cl d = centre - mEye;
    const float depth = mForward.Dot(d);
    // The whole sphere must lie in front of the eye's plane; this also keeps the divisor below
    // positive.
    if (!(depth - radius > 0.001f)) return -1.0f;
    // With focal length 500, radius 1 and a centre 10 straight ahead: 500 * 1 * (10 + 10) / (10 *
    // 9) + 1, about 112 pixels.
    return mFocal * radius * (depth + d.GetLength()) / (depth * (depth - radius)) + 1.0f;
  }

 private:
  VisVector_cl mEye, mForward;
  float mFocal = 0.0f;
};

}  // namespace

// The mask keeps the result within 0 to 3, so it can index mSelections unchecked; player 5 would
// map to slot 1.
int EScene::LocalSlot() const { return GetSceneLink().CurrentPlayer() & 3; }

// Keeps two records in step: the object's bit for the slot and the slot's list. False means the
// object was refused or was already selected; true does not promise that it is in the list, since
// the mission can still turn it down.
bool EScene::SelectForPlayer(int slot, EGenericObject* object, bool reply) {
  if (object == nullptr || slot < 0 || slot > 3) return false;
  // The bit, not the list, guards against duplicates. A bit left set after its list was emptied
  // would make the object unselectable for this slot.
  if ((object->mSelectionBits & (1u << slot)) != 0) return false;
  const SceneLink& link = GetSceneLink();
  const bool game = link.HasGame();
  if (game) {
    // These filters hold only while a game runs. Without one, any object type can be selected,
    // hidden or blocked ones included.
    if ((object->mFlags & (OF_HIDDEN | OF_BLOCKED)) != 0 || !object->mSelectable) return false;
    if (object->mType == ACTOR_VEHICLE) {
      if (static_cast<EVehicle*>(object)->mDestroyed) return false;
    } else if (object->mType != ACTOR_PERSON) {
      return false;
    }
  }
  object->SelectForPlayer(slot);
  if (reply) {
    if (!game) {
      mSelections[slot].Append(object);
      return true;
    }
    // The reply is limited to the local player's own commandable objects, and civil vehicles give
    // none.
    if (slot == LocalSlot() && object->IsCommandable() && link.playSelectReply != nullptr) {
      const bool civil = object->mType == ACTOR_VEHICLE && static_cast<EVehicle*>(object)->IsCivil();
      if (!civil) link.playSelectReply(object);
    }
  }
  const bool unit = (object->mType == ACTOR_PERSON && static_cast<EPerson*>(object)->GetRole() == ROLE_SQUAD) ||
                    (object->mType == ACTOR_VEHICLE && !static_cast<EVehicle*>(object)->IsCivil());
  // The mission is asked about squad members and non-civil vehicles only. At this point the object
  // is marked but not yet listed, so a refusal has just the mark to take back.
  if (game && unit && link.hasMission != nullptr && link.hasMission() && link.missionUnitSelected != nullptr &&
      !link.missionUnitSelected(object)) {
    object->DeselectForPlayer(slot);
    return true;
  }
  mSelections[slot].Append(object);
  return true;
}

bool EScene::Select(EGenericObject* object, bool reply) { return SelectForPlayer(LocalSlot(), object, reply); }

// Membership in the slot's list decides: an object that is not listed keeps its bit untouched.
void EScene::DeselectForPlayer(int slot, EGenericObject* object) {
  if (object == nullptr || slot < 0 || slot > 3 || !InList(mSelections[slot], object)) return;
  object->DeselectForPlayer(slot);
  mSelections[slot].Remove(object);
}

void EScene::Deselect(EGenericObject* object) { DeselectForPlayer(LocalSlot(), object); }

// Drops the object from all four slots, whoever selected it, so no selection list still points at
// it.
void EScene::DeselectEverywhere(EGenericObject* object) {
  if (object == nullptr) return;
  for (int slot = 0; slot < 4; ++slot) {
    if (!InList(mSelections[slot], object)) continue;
    object->DeselectForPlayer(slot);
    // Repeats until Remove finds nothing more, so several entries for the same object would go
    // too.
    while (mSelections[slot].Remove(object)) {
    }
  }
}

void EScene::ClearPlayerSelection(int slot, bool undoable) {
  if (slot < 0 || slot > 3) return;
  // The command is pushed while the list still holds its objects; after Clear there would be
  // nothing left to look up.
  if (undoable && IsUndoRecording()) PushUndoCommand(new DeselectCommand());
  // The bits go first, because the list is the way to reach the objects. Clearing it earlier would
  // leave bits set that SelectForPlayer then takes for a standing selection.
  for (auto* n = mSelections[slot].GetHead(); n != nullptr; n = n->next) n->value->DeselectForPlayer(slot);
  mSelections[slot].Clear();
}

void EScene::ClearSelection(bool undoable) { ClearPlayerSelection(LocalSlot(), undoable); }

void EScene::SendSelection() {
  const SceneLink& link = GetSceneLink();
  if (!link.IsClient() || link.queueSelectionForServer == nullptr) return;
  growarray<int> ids;
  for (auto* n = GetSelection().GetHead(); n != nullptr; n = n->next) ids.Add(n->value->mID);
  // An empty selection is sent as well, as null with count 0, which ApplyClientSelection accepts
  // and treats as "clear". The id array dies when this method returns.
  link.queueSelectionForServer(ids.GetCount() > 0 ? &ids[0] : nullptr, ids.GetCount());
}

// Replaces the sender's whole selection, without undo or reply. Ids that no longer resolve are
// skipped, and the rest pass the same filters as a local selection.
void EScene::ApplyClientSelection(int senderSlot, const int32_t* ids, int count) {
  if (senderSlot < 0 || senderSlot > 3) {
    LogPrintf("?EScene::ApplyClientSelection: player slot %d is not one of 0 to 3", senderSlot);
    return;
  }
  if (count < 0 || (count > 0 && ids == nullptr)) return;
  ClearPlayerSelection(senderSlot, false);
  // Bounds the work one message can cause: of 20000 ids, the first 16384 are used.
  const int limit = std::min(count, 16384);
  for (int i = 0; i < limit; ++i)
    if (EGenericObject* object = GetObject(ids[i])) SelectForPlayer(senderSlot, object, false);
}

// Adds to the current selection without clearing it. An object is hit when its projected position
// lies in the rectangle, or else when a projected edge of its bounding box crosses or touches a
// side. The two corners may come in any order.
void EScene::SelectInRectangle(float x1, float y1, float x2, float y2) {
  if (!Vision::IsInitialized() || mSceneCamera == nullptr) return;
  const float left = std::min(x1, x2), right = std::max(x1, x2);
  const float top = std::min(y1, y2), bottom = std::max(y1, y2);
  const VisVector_cl eye = mSceneCamera->GetPosition();
  VisVector_cl view = mSceneCamera->GetDirection();
  view.Normalize();
  // Built once, as the view does not change during the loop.
  const ProjectedReach bound;
  bool first = true;
  for (auto* n = mObjects.First(); n != nullptr; n = mObjects.Next(n)) {
    EGenericObject* object = n->value;
    if (object == nullptr || object->mEntity == nullptr || (object->mFlags & OF_HIDDEN) != 0) continue;
    const VisVector_cl p = object->GetPosition();
    // Skips positions on or behind the plane through the eye.
    if ((p - eye).Dot(view) <= 0.0f) continue;
    bool hit = false;
    float sx = 0.0f, sy = 0.0f;
    const bool projected = Vision::Game.Project2D(p, sx, sy);
    if (projected && sx >= left && sx <= right && sy >= top && sy <= bottom) hit = true;
    if (!hit) {
      VisBoundingBox_cl box;
      object->mEntity->GetCurrentVisBoundingBox(box);
      // A box whose whole picture lies off the rectangle needs no corners projected: the
      // sphere about the position that holds the box bounds it.
      if (projected) {
        const VisVector_cl centre = (box.m_vMin + box.m_vMax) * 0.5f;
        // The sphere is centred on the position, not on the box, hence the added offset. A 2 x 2 x
        // 1 box has a diagonal of 3; with its centre 0.5 from the position the radius is 0.5 + 1.5
        // = 2.
        const float radius = (centre - p).GetLength() + (box.m_vMax - box.m_vMin).GetLength() * 0.5f;
        const float reach = bound.Of(p, radius);
        // A reach of -1 rules nothing out and leads on to the full test. With left = 100, sx = 60
        // and reach = 30 the picture ends at 90, so the object is skipped.
        if (reach >= 0.0f && (sx + reach < left || sx - reach > right || sy + reach < top || sy - reach > bottom))
          continue;
      }
      float cx[8], cy[8];
      bool all = true;
      for (int k = 0; k < 8 && all; ++k) {
        // The bits of k choose the corner: 1 for x, 2 for y, 4 for z. k = 5 takes the maximum x,
        // the minimum y and the maximum z.
        const VisVector_cl corner((k & 1) ? box.m_vMax.x : box.m_vMin.x, (k & 2) ? box.m_vMax.y : box.m_vMin.y,
                                  (k & 4) ? box.m_vMax.z : box.m_vMin.z);
        all = Vision::Game.Project2D(corner, cx[k], cy[k]);
      }
      // One corner without a projection is enough to give up the edge test, as its cx and cy would
      // not be usable.
      if (!all) continue;
      // Pairs of corner numbers that differ in one bit: the first four edges run along x, the next
      // four along y, the last four along z.
      static const int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                        {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
      const float sides[4][4] = {
          {left, top, right, top}, {right, top, right, bottom}, {right, bottom, left, bottom}, {left, bottom, left, top}};
      for (int e = 0; e < 12 && !hit; ++e)
        for (int s = 0; s < 4 && !hit; ++s)
          hit = SegmentsCross(cx[kEdges[e][0]], cy[kEdges[e][0]], cx[kEdges[e][1]], cy[kEdges[e][1]], sides[s][0],
                              sides[s][1], sides[s][2], sides[s][3]);
    }
    if (!hit) continue;
    // At most one object per rectangle is asked to reply.
    Select(object, first);
    first = false;
  }
}

// The first press selects the group; a second press in a row also moves the camera to the first
// member inside the camera bounds. Holding Alt prevents the move.
void EScene::SelectGroup(int group) {
  if (group < 0 || group > 5) return;
  const bool alt = VisInput_cl::IsKeyDown(0xA4);
  ClearSelection(true);
  bool first = true, moved = false;
  for (auto* n = mGroups[group].GetHead(); n != nullptr; n = n->next) {
    // Groups hold ids, not pointers, so members that no longer exist simply drop out here.
    EGenericObject* object = GetObject(n->value);
    if (object == nullptr) continue;
    Select(object, first);
    first = false;
    if (!moved && group == mLastSelectedGroup && !alt && IsObjectInsideCameraBounds(object) &&
        mSceneCamera != nullptr) {
      const VisVector_cl p = object->GetPosition();
      // Only x and y change; the camera keeps its height.
      mSceneCamera->SetPosition(p.x, p.y, mSceneCamera->GetPosition().z);
      moved = true;
    }
  }
  // After a move the memory is reset. Pressing group 2 three times selects, then selects and
  // moves, then only selects again.
  mLastSelectedGroup = alt || moved ? -1 : group;
}
