// The scene mode's mouse handling in the 3-D view: placing objects of the mouse prototype,
// picking and selecting (click, Ctrl, rectangle), moving over the ground or up and down, turning
// about one of three axes (45-degree steps with "Snap Angles"); every change recorded with the
// object command. The editor scripts may veto placements and hear floor clicks.
#include <cmath>
#include <vector>

#include "Scripting/editorscriptbinding.h"
#include "Scripting/scriptbindingregistry.h"
#include "app/picking.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/editortool.h"
#include "editor/objectcommand.h"
#include "editor/prototypesdialog.h"
#include "editor/undogroup.h"
#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/math/vismath.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "engine/scene/visgame.h"
#include "tools/xdesktop.h"
#include "tools/xgui.h"
#include "tools/xmousestate.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"

using namespace editorkeys;

namespace {

// The list is gathered anew for each call, in the registry's order; bindings of other types are
// skipped.
std::vector<EditorScriptBinding*> EditorScripts() {
  std::vector<EditorScriptBinding*> scripts;
  for (ScriptBinding* binding : ScriptBindingRegistry::GetInstance()->GetList(SBK_EDITOR))
    if (auto* script = dynamic_cast<EditorScriptBinding*>(binding)) scripts.push_back(script);
  return scripts;
}

// Returns a copy without null entries, so callers may select or deselect while they loop over it.
// Without a scene it is empty.
std::vector<EGenericObject*> Selection() {
  std::vector<EGenericObject*> objects;
  if (gScene == nullptr) return objects;
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next)
    if (n->value != nullptr) objects.push_back(n->value);
  return objects;
}

void CallObjectPlaced() {
  for (EditorScriptBinding* script : EditorScripts()) script->CallOnObjectPlaced();
}

// Fails before the engine is initialised, and x and y must not be relied on then.
bool Project(const VisVector_cl& point, float& x, float& y) {
  return Vision::IsInitialized() && Vision::Game.Project2D(point, x, y);
}

// Halves go away from zero on both sides: 0.5 gives 1 and -0.5 gives -1, so turning left and right
// snaps alike.
float RoundHalfAway(float v) { return v < 0.0f ? -std::floor(-v + 0.5f) : std::floor(v + 0.5f); }

}  // namespace

// Both corners start at the same point and dragging moves the second. They are points in the
// world, projected again for each frame, so the rectangle stays on its ground when the camera
// moves.
void Editor::BeginSelectionRectangle(const VisVector_cl& point) {
  mRectCorner1 = point;
  mRectCorner2 = point;
  mRectOn = true;
}

bool Editor::OnDesktopEvent(const XEvent& event) {
  const float mx = event.GetFloat(), my = event.GetFloat2();
  switch (event.type) {
    case XEV_KEY_DOWN:
      return OnKey(event.GetInt());
    case XEV_FRAME: {
      // The object on the mouse follows the cursor once per frame, not per mouse event.
      if (mMode == kModeScene && mMouseObject != nullptr) {
        mMouseObject->DisablePhysics(true);
        XMouseState* mouse = XGUI::GetMouseState();
        const float cx = mouse != nullptr ? float(mouse->GetX()) : 0.0f, cy = mouse != nullptr ? float(mouse->GetY()) : 0.0f;
        // With Alt the object moves vertically. The last drag point is imagined at its old
        // distance on the new ray, and the change in its height is added to the object. With
        // start.z 300, distance 200 and d.z -0.5 the new height is 200; if it was 180, dz is 20.
        if (AltDown()) {
          VisVector_cl start, end;
          GetPickRay(cx, cy, start, end);
          VisVector_cl d = end - start;
          d.Normalize();
          const float length = (mLastDragPoint - start).GetLength();
          const float dz = start.z + length * d.z - mLastDragPoint.z;
          mMouseObject->SetHeight(mMouseObject->mHeight + dz);
          mMouseObject->UpdatePlacement();
          // The reference rises with the object, so the next frame adds only the further movement.
          mLastDragPoint.z += dz;
        } else {
          VisVector_cl floor;
          // If the ray meets no floor, the object stays at its last place.
          if (PickFloorPoint(cx, cy, floor)) {
            mMouseObject->SetPosition(floor);
            mMouseObject->UpdatePlacement();
            mLastDragPoint = floor;
          }
        }
      }
      if (mRectOn) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (Project(mRectCorner1, x1, y1) && Project(mRectCorner2, x2, y2)) {
          const VColorRef green(0, 255, 0, 255);
          Vision::Game.DrawSingleLine2D(x1, y1, x2, y1, green, 1.0f);
          Vision::Game.DrawSingleLine2D(x2, y1, x2, y2, green, 1.0f);
          Vision::Game.DrawSingleLine2D(x2, y2, x1, y2, green, 1.0f);
          Vision::Game.DrawSingleLine2D(x1, y2, x1, y1, green, 1.0f);
        }
      }
      return false;
    }
    case XEV_CLICK:
    case XEV_RIGHT_CLICK: {
      const bool left = event.type == XEV_CLICK;
      if (!left) {
        // A zero vector means that no reference exists yet; the first right drag after this sets
        // one.
        mRotationRef.Set(0.0f, 0.0f, 0.0f);
        if (mMode == kModeScene) {
          const std::vector<EGenericObject*> selected = Selection();
          // Physics may have moved the objects, so their transforms are fetched before a turn
          // starts from them.
          for (EGenericObject* object : selected) object->SyncTransformFromPhysics();
          // Snapping by right drag works with exactly one selected object. With several, mSnapBase
          // stays empty and they turn freely.
          if (selected.size() == 1 && mSnapAngles) {
            mSnapBase = std::make_unique<VisMatrix3x3_cl>(selected[0]->mRotation);
            // Holds the rotation as the mouse would have it without snapping.
            mSnapAccum = selected[0]->mRotation;
          }
        }
      }
      VisVector_cl start, end;
      GetPickRay(mx, my, start, end);
      // While an object hangs on the mouse, a click doesn't pick: the right button puts the
      // prototype away and the left one places a copy.
      if (mMouseObject != nullptr) {
        if (!left) {
          if (mMousePrototype != nullptr) {
            mMousePrototype = nullptr;
            SetMouseObject(nullptr);
          }
          return true;
        }
        mScriptPlacement = true;
        const VisVector_cl at = mMouseObject->mPosition;
        int answer = 0;
        // The first script with an answer other than 0 decides, and later ones aren't asked. 2
        // forbids the placement; the other answers let it go ahead.
        for (EditorScriptBinding* script : EditorScripts()) {
          answer = int(script->CallOnPlaceObject(at.x, at.y, at.z));
          if (answer != 0) break;
        }
        if (answer == 2) return true;
        if (gScene == nullptr || mMousePrototype == nullptr) return true;
        EGenericObject* object = gScene->CreateObject(mMousePrototype, -1);
        if (object == nullptr) return true;
        // The new object takes over position, height and rotation from the preview, so it appears
        // just as shown.
        object->SetPosition(mMouseObject->mPosition);
        object->SetHeight(mMouseObject->mHeight);
        object->SetRotation(mMouseObject->mRotation);
        object->UpdatePlacement();
        object->EnablePhysics(true);
        RecordUndo(new ObjectCommand(object, ObjectCommand::kPlace));
        // The new object becomes the sole selection, because the drag that may follow turns
        // whatever is selected.
        gScene->ClearSelection(false);
        gScene->Select(object);
        // Until the button is released, a left drag now turns the new object instead of moving
        // something.
        mPlacing = true;
        if (mSnapAngles) {
          mSnapBase = std::make_unique<VisMatrix3x3_cl>(object->mRotation);
          mSnapAccum = object->mRotation;
        }
        return true;
      }
      if (mMode != kModeScene || gScene == nullptr) return true;
      // What lies under the cursor: an entity's object, else the nearest particle object.
      float hitDistance = 32000.0f;
      EGenericObject* hitObject = nullptr;
      VisTraceLineInfo_t hit;
      if (Vision::IsInitialized() && Vision::CollisionToolkit.TraceLine(start, end, 0, 0xffffffffu, nullptr, nullptr, &hit) == 0 &&
          hit.detected) {
        hitDistance = hit.distance;
        if (hit.colliderEntity != nullptr) {
          hitObject = gScene->GetObjectFromEntity(hit.colliderEntity);
          // A child entity (a door, a wheel) picks the object it hangs on.
          if (hitObject == nullptr && hit.colliderEntity->GetParentEntity() != nullptr)
            hitObject = gScene->GetObjectFromEntity(hit.colliderEntity->GetParentEntity());
        }
      }
      float particleDistance = 32000.0f;
      EGenericObject* particle = nullptr;
      for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
        EGenericObject* object = n->value;
        if (object == nullptr || object->mPrototype == nullptr || !object->mPrototype->mIsParticle) continue;
        // Particle objects are picked by their distance from the ray: one 20 away can be picked,
        // one 35 away can't. Of those that qualify, the one nearest to the ray's start is kept.
        if (PointLineDistance(object->mPosition, start, end) >= 35.0f) continue;
        const float distance = (object->mPosition - start).GetLength();
        if (distance < particleDistance) {
          particleDistance = distance;
          particle = object;
        }
      }
      if (hitDistance < 32000.0f || particleDistance < 32000.0f) {
        // A particle object close to the ray takes precedence over the object that was hit,
        // whatever their distances.
        EGenericObject* picked = particle != nullptr ? particle : hitObject;
        if (left) {
          if (picked != nullptr && ControlDown()) {
            // Ctrl and Shift take over the object's angle for the mouse and leave the selection
            // alone. Ctrl without Shift adds the object to the selection or takes it out.
            if (ShiftDown()) {
              mMouseAngle = VisMath_cl::MatrixToEuler(picked->mRotation).x;
            } else {
              bool selected = false;
              for (EGenericObject* object : Selection()) selected = selected || object == picked;
              if (selected) gScene->Deselect(picked);
              else gScene->Select(picked);
            }
          } else if (picked != nullptr) {
            bool selected = false;
            for (EGenericObject* object : Selection()) selected = selected || object == picked;
            // A click on an object that is already selected keeps the whole selection, so that
            // several objects can be dragged by any one of them.
            if (!selected) {
              gScene->ClearSelection(false);
              gScene->Select(picked);
            }
            // Left Alt and Shift: the prototype list shows the object's prototype.
            if ((mMode == 0 || mMode == kModeScene) && LeftAltDown() && ShiftDown() && mPrototypesDialog != nullptr &&
                picked->mPrototype != nullptr) {
              mPrototypesDialog->Show();
              mPrototypesDialog->ShowPrototype(picked->mPrototype);
            }
          } else {
            // Something was hit, but it belongs to no object.
            gScene->ClearSelection(false);
          }
          OnSelectionChanged();
        }
        VisTraceLineInfo_t world;
        if (Vision::IsInitialized() && Vision::CollisionToolkit.TraceLine(start, end, 0xffffffffu, 0, nullptr, nullptr, &world) == 0 &&
            world.detected) {
          mLastDragPoint = world.touchPoint;
          // Physics is switched off for the coming drag, since it would otherwise work against the
          // positions set by hand; releasing the button switches it on again.
          for (EGenericObject* object : Selection()) {
            object->DisablePhysics(true);
            object->SyncTransformFromPhysics();
          }
        }
        VisVector_cl floor;
        // The floor point replaces the touch point if there is one. Dragging measures against the
        // floor as well, so the first step doesn't jump.
        if (PickFloorPoint(mx, my, floor)) mLastDragPoint = floor;
        return true;
      }
      if (left) {
        VisVector_cl floor(0.0f, 0.0f, 0.0f);
        PickFloorPoint(mx, my, floor);
        // Nothing was hit. The scripts hear the click in turn until one returns a value other than
        // 0; the rectangle begins either way.
        for (EditorScriptBinding* script : EditorScripts())
          if (script->CallOnFloorClicked(floor.x, floor.y, floor.z) != 0) break;
        BeginSelectionRectangle(floor);
        // Ctrl keeps the present selection.
        if (!ControlDown()) gScene->ClearSelection(false);
        OnSelectionChanged();
      }
      return true;
    }
    case XEV_MIDDLE_CLICK:
    case XEV_DRAG_MIDDLE:
    case XEV_MIDDLE_UP:
      return OnCameraEvent(event);
    case XEV_DRAG_LEFT:
      if (!mPlacing) {
        if ((mMode != kModeScene && mMode != kModeDecals) || mMouseObject != nullptr) return false;
        // A drag that began on empty ground stretches the rectangle and moves no objects.
        if (mRectOn) {
          VisVector_cl floor(0.0f, 0.0f, 0.0f);
          PickFloorPoint(mx, my, floor);
          mRectCorner2 = floor;
          return false;
        }
        const std::vector<EGenericObject*> selected = Selection();
        // The group is made at the first drag event, before the objects move, and stays open until
        // the button is released. The whole drag thus becomes one undo step.
        if (mMoveGroup == nullptr) {
          mMoveGroup = new UndoGroup("Move Object");
          for (EGenericObject* object : selected) mMoveGroup->AddPart(new ObjectCommand(object, ObjectCommand::kMove));
        }
        VisVector_cl start, end;
        GetPickRay(mx, my, start, end);
        VisVector_cl d = end - start;
        d.Normalize();
        // Vertical movement by the same rule as for the object on the mouse, with one dz for the
        // whole selection.
        if (AltDown()) {
          const float length = (mLastDragPoint - start).GetLength();
          const float dz = start.z + length * d.z - mLastDragPoint.z;
          for (EGenericObject* object : selected) {
            object->SetHeight(object->mHeight + dz);
            object->UpdatePlacement();
          }
          mLastDragPoint.z += dz;
        } else {
          VisVector_cl floor;
          if (PickFloorPoint(mx, my, floor)) {
            // The step is measured from the last drag point, not from the objects, so they keep
            // their distance to the cursor. From (100, 50) to (110, 45) the offset is (10, -5, 0);
            // the zero leaves their height to the Alt drag.
            const VisVector_cl offset(floor.x - mLastDragPoint.x, floor.y - mLastDragPoint.y, 0.0f);
            for (EGenericObject* object : selected) {
              object->Translate(offset);
              object->UpdatePlacement();
            }
            mLastDragPoint = floor;
          }
        }
        return false;
      }
      // A left drag gets here only while an object is being placed, and then turns it as a right
      // drag would.
      [[fallthrough]];
    case XEV_DRAG_RIGHT: {
      if (mMouseObject != nullptr && !mPlacing) return false;
      const std::vector<EGenericObject*> selected = Selection();
      if (mMoveGroup == nullptr) {
        mMoveGroup = new UndoGroup("Rotate Object");
        for (EGenericObject* object : selected) {
          mMoveGroup->AddPart(new ObjectCommand(object, ObjectCommand::kRotate));
          object->mRotatingByHand = true;
        }
        // The pause lasts until the button is released, where Resume ends it.
        Pause();
      }
      VisVector_cl start, end;
      GetPickRay(mx, my, start, end);
      VisVector_cl d = end - start;
      d.Normalize();
      if (selected.empty()) return false;
      VisVector_cl centre(0.0f, 0.0f, 0.0f);
      for (EGenericObject* object : selected) centre += object->mPosition;
      // The pivot is the mean of the positions; the empty selection was turned away above, so the
      // division is sound.
      centre = centre * (1.0f / float(selected.size()));
      // Shift turns about x, Ctrl about y, and no key about z. With both held, Shift wins.
      const VisVector_cl axis = ShiftDown() ? VisVector_cl(1.0f, 0.0f, 0.0f)
                                : ControlDown() ? VisVector_cl(0.0f, 1.0f, 0.0f)
                                                      : VisVector_cl(0.0f, 0.0f, 1.0f);
      const float denominator = axis.Dot(d);
      // The ray runs parallel to the plane of rotation and has no usable point on it.
      if (std::fabs(denominator) < 1e-6f) return false;
      // Distance along the ray to the plane through the centre at right angles to the axis. For z,
      // with the centre at height 0, start.z 100 and d.z -0.5, t is 200.
      const float t = (axis.Dot(centre) - axis.Dot(start)) / denominator;
      const VisVector_cl v = start + d * t;
      if (mRotationRef.GetLength() != 0.0f) {
        VisVector_cl u = mRotationRef - centre, w = v - centre;
        u.Normalize();
        w.Normalize();
        // Rounding can push the product of two unit vectors just past 1, where acos yields no
        // number; the clamp prevents that.
        float angle = std::acos(std::clamp(u.Dot(w), -1.0f, 1.0f));
        // Tiny turns, and points within 20 of the centre where the direction is unsteady, are
        // skipped. The reference isn't moved then, so slow movement adds up until it counts.
        if (angle > 0.001f && (v - centre).GetLength() > 20.0f) {
          // acos gives no direction; the cross product's side along the axis supplies the sign.
          if (axis.Dot(u.Cross(w)) < 0.0f) angle = -angle;
          const float degrees = angle * kDegreesPerRadian;
          // The first Euler angle belongs to z and the last to x, so a plain drag of 30 degrees
          // gives (30, 0, 0).
          const VisMatrix3x3_cl r = VisMath_cl::EulerToMatrix(axis.z * degrees, axis.y * degrees, axis.x * degrees);
          for (EGenericObject* object : selected) {
            VisMatrix3x3_cl m;
            if (!mSnapAngles || mSnapBase == nullptr) {
              m = r * object->mRotation;
            } else {
              // The free rotation is gathered separately. If each small step were rounded on the
              // object itself, it would come to nothing and the object would never turn.
              mSnapAccum = r * mSnapAccum;
              const VisVector_cl e1 = VisMath_cl::MatrixToEuler(mSnapAccum);
              const VisVector_cl e2 = VisMath_cl::MatrixToEuler(object->mRotation);
              // Counts the 45-degree steps from the object's angles to the free ones. An object at
              // 10 stays there while the free angle is 30 (20 / 45 rounds to 0) and goes to 55
              // once it reaches 40 (30 / 45 rounds to 1).
              const VisVector_cl k(RoundHalfAway((e1.x - e2.x) / 45.0f), RoundHalfAway((e1.y - e2.y) / 45.0f),
                                   RoundHalfAway((e1.z - e2.z) / 45.0f));
              m = VisMath_cl::EulerToMatrix(e2 + k * 45.0f);
            }
            object->SetRotation(m);
            // The position circles the common centre. A single object is its own centre and stays
            // in place.
            object->SetPosition(r * (object->mPosition - centre) + centre);
            object->DisablePhysics(true);
            object->UpdatePlacement();
            // The preview takes over the rotation, so the next copy starts with the same angles.
            if (mPlacing && mMouseObject != nullptr) {
              mMouseObject->SetRotation(m);
              mMouseAngle = VisMath_cl::MatrixToEuler(m).x;
            }
          }
          mRotationRef = v;
        }
      } else {
        mRotationRef = v;
      }
      DrawLine3D(centre, v, 255, 255, 255, 2.0f);
      DrawCircle3D(centre, v - centre, axis, 0xFFFFFFFFu);
      return false;
    }
    case XEV_RIGHT_UP:
    case XEV_LEFT_UP: {
      // Ends a turn or a placement; a plain left release, after moving, selecting or drawing the
      // rectangle, is handled further down.
      if (event.type == XEV_RIGHT_UP || mPlacing) {
        if (mScriptPlacement) {
          CallObjectPlaced();
          mScriptPlacement = false;
        }
        mPlacing = false;
        // Dropping the base ends snapping; the next click sets it again if needed.
        mSnapBase.reset();
        if (mMoveGroup != nullptr) {
          UndoGroup* group = mMoveGroup;
          // The member is cleared so that the next drag opens a group of its own.
          mMoveGroup = nullptr;
          RecordUndo(group);
        }
        for (EGenericObject* object : Selection()) {
          object->mRotatingByHand = false;
          object->SetPlacement(object->mPlacement);
          object->UpdatePlacement();
          object->EnablePhysics(true);
        }
        // A click without a drag hasn't paused anything, hence the test.
        if (IsPaused()) Resume();
        return false;
      }
      if (mScriptPlacement) {
        CallObjectPlaced();
        mScriptPlacement = false;
      } else if (mRectOn) {
        if (mMode == kModeScene && gScene != nullptr) {
          float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
          // Both corners must project to the screen, otherwise the selection stays as it is.
          if (Project(mRectCorner1, x1, y1) && Project(mRectCorner2, x2, y2)) gScene->SelectInRectangle(x1, y1, x2, y2);
          OnSelectionChanged();
        }
        mRectOn = false;
      } else {
        if (mMoveGroup != nullptr) {
          UndoGroup* group = mMoveGroup;
          mMoveGroup = nullptr;
          RecordUndo(group);
        }
        // Undoes the switching off of physics at the click, even if nothing was moved.
        for (EGenericObject* object : Selection()) object->EnablePhysics(true);
      }
      return false;
    }
    // OnEvent has already passed the wheel to OnWheel before it calls this method.
    case XEV_WHEEL:
      return false;
    default:
      return false;
  }
}
