/*
 * Edits one bridge install point at a time and previews its bridge as a row of pontoon objects
 * inside the point's box. OnEvent stores the pressed point in mLast, refreshes the preview, and
 * turns drags into moving, raising, lengthening, turning or a new marker radius, depending on
 * button and modifier key. The drag methods measure from mLast, so a press has to come before a
 * drag. The pontoons and the ring are created once in the constructor, belong to this class and
 * are reused for whichever point is selected.
 */
#include "editor/tools/bridgeinstallpointdialog.h"

#include <algorithm>
#include <cmath>

#include "app/picking.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/toolhelpers.h"
#include "gfx/screenoverlays.h"
#include "input/inputmanager.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xwindow.h"
#include "world/ebridgeinstallpoint.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"

using namespace toolhelpers;

namespace {

// The length one pontoon adds to the bridge: its model's length less this overlap.
constexpr float kPontoonOverlap = 12.0f;
constexpr float kRingInner = 30.0f;
constexpr int kRingSegments = 10;
// In radians, about 0.06 degrees; TurnTo skips turns this small or smaller.
constexpr float kMinimumTurn = 0.001f;

// The direction in which mExtents.x is measured, that is, the length of the bridge. An identity
// rotation gives (1, 0, 0).
VisVector_cl AxisOf(const OrientedBox& box) {
  return VisVector_cl(box.mRotation.m[0], box.mRotation.m[3], box.mRotation.m[6]);
}

void ShowRing(RingMarker* ring, bool shown) {
  if (ring != nullptr && ring->GetObject() != nullptr) ring->GetObject()->SetVisibleBitmask(shown ? 0xffffffffu : 0u);
}

bool ControlKeyDown() {
  return editorkeys::ControlDown();
}

}  // namespace

BridgeInstallPointDialog::BridgeInstallPointDialog()
    : EditorTool("BridgeIpEditor.xml", "Bridge Install Points", Editor::kModeBridgeInstallPoints, 27) {
  if (mDialog != nullptr) {
    mNew = mDialog->GetControl("New");
    mDelete = mDialog->GetControl("Delete");
    mList = dynamic_cast<XListBox*>(mDialog->GetControl("BridgeIPList"));
    mName = FreeEditBox(mDialog, "Name");
    PlaceBottomLeft(mDialog);
  }
  mRing = new RingMarker(VisVector_cl(0.0f, 0.0f, 0.0f), kRingInner, 200.0f, kRingSegments);
  ShowRing(mRing, false);
  BLFileSystem* fs = BLFileSystem::GetInstance();
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  const BLWString file(kPontoonPrototype);
  // If the file system, the manager or the file is missing, the prototype stays null and the tool
  // runs without pontoons.
  Prototype* prototype = fs != nullptr && prototypes != nullptr && fs->Exists(file) ? prototypes->GetPrototype(file)
                                                                                   : nullptr;
  if (prototype != nullptr && gScene != nullptr) {
    for (int i = 0; i < kMaxPontoons; ++i) {
      EGenericObject* pontoon = gScene->NewObjectFromPrototype(prototype, -1);
      // A shorter row is acceptable: UpdatePreview goes by the number of pontoons actually made.
      if (pontoon == nullptr) break;
      pontoon->PostLoad();
      pontoon->Hide();
      mPontoons.push_back(pontoon);
    }
  }
  if (mPontoons.empty()) {
    LogPrintf("!Bridge install points: the pontoon prototype %S is missing; no preview, a pontoon is %.f x %.f x %.f",
              file.c_str(), double(mD), double(mW), double(mHm));
    return;
  }
  // The first pontoon's box replaces the preset length, width and height. A box without extent
  // along x is ignored and the presets stay.
  const VisBoundingBox_cl& box = mPontoons.front()->mBox;
  if (box.m_vMax.x > box.m_vMin.x) {
    mD = box.m_vMax.x - box.m_vMin.x;
    mW = box.m_vMax.y - box.m_vMin.y;
    mHm = box.m_vMax.z - box.m_vMin.z;
  }
}

BridgeInstallPointDialog::~BridgeInstallPointDialog() {
  // The scene created these objects, but this class holds them and deletes them itself.
  for (EGenericObject* pontoon : mPontoons) delete pontoon;
  mPontoons.clear();
  delete mRing;
}

// Whole steps that fit into the length, where a step is a pontoon less its overlap. With mD = 62
// the step is 50, and a length of 220 gives 4.4, so 4. A step of zero or less returns 0 before the
// division.
int BridgeInstallPointDialog::PontoonCount(float fullLength) const {
  const float step = mD - kPontoonOverlap;
  if (step <= 0.0f) return 0;
  return std::clamp(int(std::floor(fullLength / step)), 0, kMaxPontoons);
}

// With mD = 62 the shortest length allowed is 67, and the longest is 50 for each of the
// kMaxPontoons pontoons plus 25.
bool BridgeInstallPointDialog::IsLengthAllowed(float fullLength) const {
  return fullLength >= mD + 5.0f && fullLength <= float(kMaxPontoons) * (mD - kPontoonOverlap) + 25.0f;
}

void BridgeInstallPointDialog::HideMarkerOfCurrent() {
  if (mCurrent != nullptr) mCurrent->UpdateMarker(false, false);
}

void BridgeInstallPointDialog::HidePontoons() {
  for (EGenericObject* pontoon : mPontoons) pontoon->Hide();
  mShown = 0;
}

void BridgeInstallPointDialog::FollowMarker() {
  if (mCurrent == nullptr || mRing == nullptr) return;
  mRing->SetPosition(mCurrent->GetPosition());
  mRing->SetOuterRadius(mCurrent->mMarkerRadius);
}

void BridgeInstallPointDialog::Enter() {
  Show(true);
  // Leave hides the ring and the pontoons but keeps mCurrent, so coming back to the mode shows the
  // same point again.
  if (mCurrent != nullptr) {
    ShowRing(mRing, true);
    UpdatePreview();
  }
}

void BridgeInstallPointDialog::Leave() {
  Show(false);
  ShowRing(mRing, false);
  HidePontoons();
  HideMarkerOfCurrent();
}

void BridgeInstallPointDialog::AddInstallPoint(EBridgeInstallPoint* point) {
  HideMarkerOfCurrent();
  if (mList != nullptr && point != nullptr) mList->AddItem(point->GetName().Text(), reinterpret_cast<intptr_t>(point));
}

void BridgeInstallPointDialog::Forget(EActor* actor) {
  if (actor == nullptr || actor->mType != ACTOR_BRIDGEINSTALLPOINT) return;
  if (mList != nullptr)
    for (int i = mList->GetCount() - 1; i >= 0; --i)
      if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(actor)) mList->DeleteItem(mList->GetIdByIndex(i));
  if (actor == mCurrent) {
    mCurrent = nullptr;
    mPosition = -1;
    ShowRing(mRing, false);
    HidePontoons();
  }
}

void BridgeInstallPointDialog::Clear() {
  // Calls into the current point, so it must come before mCurrent is dropped, and Clear must run
  // while the points still exist.
  HideMarkerOfCurrent();
  mCurrent = nullptr;
  if (mList != nullptr) mList->Clear();
  mPosition = -1;
  HidePontoons();
  ShowRing(mRing, false);
}

void BridgeInstallPointDialog::SelectInstallPoint(EBridgeInstallPoint* point) {
  // Has to happen before mCurrent changes; afterwards the previous point could no longer be
  // reached and its marker would stay visible.
  HideMarkerOfCurrent();
  mCurrent = point;
  if (point == nullptr) return;
  if (mList != nullptr && mList->GetCount() > 0) {
    mPosition = mList->GetCount() - 1;
    for (int i = 0; i < mList->GetCount(); ++i)
      if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(point)) {
        mPosition = i;
        break;
      }
    mList->SelectByIndex(mPosition, 0);
  }
  if (mName != nullptr) mName->SetCaption(point->GetName().Text());
  ShowRing(mRing, true);
  FollowMarker();
}

// Lays the pontoons from the +a end of the box towards the other end and hides the spare ones,
// then draws the box, two target circles and the marker.
void BridgeInstallPointDialog::UpdatePreview() {
  if (mCurrent == nullptr) {
    HidePontoons();
    return;
  }
  const OrientedBox& box = mCurrent->mArea;
  const VisVector_cl a = AxisOf(box);
  const float hx = box.mExtents.x, hz = box.mExtents.z;
  const float step = mD - kPontoonOverlap;
  const int n = PontoonCount(2.0f * hx);
  VisVector_cl b = box.mCentre + a * (hx + 50.0f);
  // Half a pontoon's height above the bottom of the box: centre z 100, hz 100 and mHm 20 give 10.
  b.z = box.mCentre.z - hz + mHm * 0.5f;
  // The 50 added to b cancels out here, so the first pontoon sits half a step inside the end of
  // the box. With hx = 100 and a step of 50 the count is 4, and the centres lie at +75, +25, -25
  // and -75 along the axis.
  const VisVector_cl first = b - a * (step * 0.5f + 50.0f);
  mShown = mPontoons.empty() ? 0 : n;
  // Runs over all pontoons, not just the first n, so that those left from a longer bridge
  // disappear.
  for (int i = 0; i < int(mPontoons.size()); ++i) {
    if (i < n) {
      mPontoons[size_t(i)]->Show();
      mPontoons[size_t(i)]->SetPositionAndRotation(first - a * (step * float(i)), box.mRotation);
    } else {
      mPontoons[size_t(i)]->Hide();
    }
  }
  box.Draw(255, 255, 255);
  for (int kind : {29, 27}) {
    const VisVector_cl target = mCurrent->GetTargetPoint(nullptr, kind, nullptr);
    DrawCircle3D(target, VisVector_cl(20.0f, 0.0f, 0.0f), VisVector_cl(0.0f, 0.0f, 1.0f), 0xffffffffu);
  }
  mCurrent->UpdateMarker(true, !ControlKeyDown());
}

bool BridgeInstallPointDialog::PickAt(float x, float y, float height, VisVector_cl& out) const {
  return PickPointAtHeight(x, y, height, out);
}

void BridgeInstallPointDialog::MoveTo(const VisVector_cl& point) {
  if (mCurrent == nullptr) return;
  // Moves by the difference to the last point, so the box does not jump to the cursor when it is
  // grabbed off centre.
  const VisVector_cl delta = point - mLast;
  mLast = point;
  mCurrent->Move(delta);
  FollowMarker();
}

// Takes the point on the new ray that is as far from the ray's start as mLast was, and applies
// only its change in height. With the start at z 100, a distance of 100 and mLast.z = 30, a ray
// whose direction has z -0.6 reaches z 40, so the point rises by 10.
void BridgeInstallPointDialog::RaiseBy(const VisVector_cl& rayStart, const VisVector_cl& rayEnd) {
  if (mCurrent == nullptr) return;
  VisVector_cl d = rayEnd - rayStart;
  const float length = d.GetLength();
  if (length <= 0.0f) return;
  d = d * (1.0f / length);
  const VisVector_cl q = rayStart + d * (mLast - rayStart).GetLength();
  const float dz = q.z - mLast.z;
  mLast.z = q.z;
  mCurrent->Move(VisVector_cl(0.0f, 0.0f, dz));
  FollowMarker();
}

void BridgeInstallPointDialog::LengthenTo(const VisVector_cl& point) {
  if (mCurrent == nullptr) return;
  // Only the part of the drag along the bridge's axis counts; sideways movement gives 0.
  const float e = (point - mLast).Dot(AxisOf(mCurrent->mArea));
  mLast = point;
  // e is added to the half length, so the full length changes by twice as much: a half length of
  // 100 and e = 5 are tested as 210. mLast has already moved on, so a refused step is not added to
  // the next one.
  if (!IsLengthAllowed(2.0f * (mCurrent->mArea.mExtents.x + e))) return;
  mCurrent->ChangeLength(e);
  FollowMarker();
}

void BridgeInstallPointDialog::TurnTo(const VisVector_cl& point) {
  if (mCurrent == nullptr) return;
  const VisVector_cl c = mCurrent->mArea.mCentre;
  VisVector_cl u = mLast - c, v = point - c;
  const float lu = u.GetLength(), lv = v.GetLength();
  if (lu > 0.0f && lv > 0.0f) {
    u = u * (1.0f / lu);
    v = v * (1.0f / lv);
    float angle = std::acos(u.Dot(v));
    // acos gives only the size of the angle; the z part of the cross product gives its direction.
    // From (1, 0) to (0, 1) it is 1, so the turn is +90 degrees; the other way round it is -1 and
    // the turn is -90.
    if (u.x * v.y - u.y * v.x < 0.0f) angle = -angle;
    // Rounding can push the dot product of two unit vectors just above 1, where acos returns NaN;
    // such a step must not reach Rotate.
    if (!std::isnan(angle) && std::fabs(angle) > kMinimumTurn) {
      mCurrent->Rotate(angle * 57.295776f);
      FollowMarker();
    }
  }
  mLast = point;
}

void BridgeInstallPointDialog::SetRadiusTo(const VisVector_cl& point) {
  if (mCurrent == nullptr) return;
  // mLast is left alone here, unlike in the other drags, so the radius is always the distance from
  // where the press was: from (0, 0) to (30, 40) it is 50.
  mCurrent->mMarkerRadius = (point - mLast).GetLength();
  if (mRing != nullptr) mRing->SetOuterRadius(mCurrent->mMarkerRadius);
}

bool BridgeInstallPointDialog::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Leave();
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
    return true;
  }
  const bool fromDesktop = event.sender != nullptr && event.sender == XGUI::GetDesktop();
  const float x = event.GetFloat(), y = event.GetFloat2();
  if (fromDesktop && event.type == XEV_CLICK && mCurrent != nullptr) {
    VisVector_cl point;
    // Picked at the height of the box centre, the same plane the moving and lengthening drags use,
    // so the first drag step starts without a jump.
    if (PickAt(x, y, mCurrent->mArea.mCentre.z, point)) mLast = point;
  }
  // Runs before the switch, so it shows the state the previous event left behind.
  if (fromDesktop) UpdatePreview();
  switch (event.type) {
    case XEV_CLICK: return fromDesktop ? true : OnClick(event.sender);
    case XEV_RIGHT_CLICK:
      if (fromDesktop && mCurrent != nullptr) {
        VisVector_cl point;
        if (PickAt(x, y, mCurrent->mArea.mCentre.z, point)) mLast = point;
      }
      return true;
    case XEV_SELECT: return OnChange(event);
    case XEV_DRAG_LEFT: {
      if (mCurrent == nullptr) return true;
      // Raising needs the ray itself, because a pick on a plane of fixed height cannot yield a
      // change in height.
      if (editorkeys::LeftAltDown()) {
        VisVector_cl start, end;
        GetPickRay(x, y, start, end);
        RaiseBy(start, end);
      } else {
        VisVector_cl point;
        if (PickAt(x, y, mCurrent->mArea.mCentre.z, point)) {
          if (editorkeys::LeftControlDown()) LengthenTo(point);
          else MoveTo(point);
        }
      }
      // UpdatePreview has just updated the marker for this event; it is hidden again while the
      // drag lasts.
      HideMarkerOfCurrent();
      return true;
    }
    case XEV_DRAG_RIGHT: {
      if (!fromDesktop || mCurrent == nullptr) return true;
      VisVector_cl point;
      if (editorkeys::LeftControlDown()) {
        if (PickAt(x, y, mCurrent->GetPosition().z, point)) SetRadiusTo(point);
        HideMarkerOfCurrent();
      } else if (PickAt(x, y, mCurrent->mArea.mCentre.z, point)) {
        TurnTo(point);
      }
      return true;
    }
    default: return false;
  }
}

bool BridgeInstallPointDialog::OnClick(XControl* sender) {
  if (sender == nullptr || gScene == nullptr) return true;
  if (sender == mNew) {
    HideMarkerOfCurrent();
    EBridgeInstallPoint* point = gScene->CreateBridgeInstallPoint();
    if (point == nullptr) return true;
    mCurrent = point;
    VisVector_cl centre(0.0f, 0.0f, 0.0f);
    TraceCameraView(centre);
    // These are half sizes, so a new box is one pontoon long and wide, 200 high and unrotated.
    point->SetArea(OrientedBox(VisVector_cl(mD * 0.5f, mW * 0.5f, 100.0f), centre, VisMatrix3x3_cl()));
    AddInstallPoint(point);
    // Sorted before SelectInstallPoint, which stores the entry's index in mPosition.
    if (mList != nullptr) mList->Sort(true);
    SelectInstallPoint(point);
  } else if (sender == mDelete) {
    if (mCurrent == nullptr || mList == nullptr || mList->GetSelected() == -1) return true;
    EBridgeInstallPoint* removed = mCurrent;
    // The marker is hidden while mCurrent still points to the object. The list entry, the
    // selection and the preview are then cleared before the point is deleted.
    HideMarkerOfCurrent();
    mList->DeleteItem(mList->GetSelected());
    mCurrent = nullptr;
    mPosition = -1;
    ShowRing(mRing, false);
    HidePontoons();
    // The scene keeps what it removes while the editor runs: the tool deletes it.
    gScene->RemoveActor(removed);
    delete removed;
  }
  return true;
}

bool BridgeInstallPointDialog::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender == nullptr) return true;
  if (sender == mList) {
    if (event.GetInt() == -1) {
      // Losing the list selection empties only the name box; mCurrent stays as it was.
      if (mName != nullptr) mName->SetCaption("");
    } else if (auto* point = reinterpret_cast<EBridgeInstallPoint*>(mList->GetItemData(event.GetInt()))) {
      SelectInstallPoint(point);
    }
  } else if (sender == mName) {
    if (mCurrent != nullptr) {
      const BLString text = mName->GetText();
      mCurrent->SetName(text.ToWide());
      // mPosition is the index found by the last selection; it still fits because a rename does
      // not sort the list again.
      if (mList != nullptr && mPosition >= 0) mList->SetItemTextByIndex(mPosition, text.Text());
      SelectInstallPoint(mCurrent);
    }
  }
  return true;
}
