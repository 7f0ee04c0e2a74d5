/*
 * Lets the user place, pick, move, turn, resize, clone and delete decals in the 3-D view. Desktop
 * events become world points through pick rays, and the press, drag and release steps work on
 * those points; the dialog's buttons, tree and list feed the same selection. A drag relies on
 * state left by its press: the anchors, the start layout of a group and the carried decal. The
 * list stores raw decal pointers as item data, so an entry has to go before its decal is deleted.
 * One edit command covers a whole drag, from the first changing step to the release.
 */
#include "editor/tools/decaltool.h"

#include <algorithm>
#include <cmath>

#include "app/picking.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/editdecalcommand.h"
#include "editor/tools/toolhelpers.h"
#include "editor/undodialog.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visgame.h"
#include "engine/math/vismath.h"
#include "engine/scene/visgame.h"
#include "input/inputmanager.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xgui.h"
#include "tools/xlabel.h"
#include "tools/xlistbox.h"
#include "tools/xmousestate.h"
#include "tools/xtreeitem.h"
#include "tools/xtreeview.h"
#include "world/decal.h"
#include "world/escene.h"

using namespace toolhelpers;

namespace {

// Radius of the grid search around the point that was hit; PickAt then takes the nearest decal
// found.
constexpr float kPickRadius = 10.0f;
// The factors of the turn as the tool has always used them.
constexpr float kRadiansToDegrees = 57.295776f;
// The reciprocal of kDegreesToRadians, so that a yaw of one snap step, 0.78525, comes back as
// about 45 degrees.
constexpr float kYawToSnapDegrees = 57.30659f;
constexpr float kDegreesToRadians = 0.01745f;
// One 45th: it turns accumulated degrees into a number of snap steps.
constexpr float kSnapStepsPerDegree = 0.022222223f;
// One step in radians, 45 * 0.01745.
constexpr float kSnapStep = 0.78525f;

// The texture's file name between the last "/" or "\" and the last ".".
BLString TextureTitle(const BLWString& path) {
  // For example "mod:/Textures/Decals/Road.v2.dds" gives "Road.v2".
  const std::string text = path.ToNarrow().Text();
  const size_t slash = text.find_last_of("/\\");
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = text.find_last_of('.');
  // A dot in front of the name belongs to a folder: "a.b/c" has no extension and gives "c".
  if (dot == std::string::npos || dot < start) dot = text.size();
  return BLString(text.substr(start, dot - start).c_str());
}

// The leading dot also covers the "." and ".." entries of a directory search. The name must not be
// empty; the caller tests that first.
bool IsSkippedFolder(const BLString& name) { return name.Text()[0] == '.' || SameNoCase(name.Text(), "CVS"); }

// Turns x and y counter-clockwise about the z axis and keeps z: (1, 0, 5) by a quarter turn gives
// about (0, 1, 5).
VisVector_cl TurnedZ(const VisVector_cl& v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return VisVector_cl(c * v.x - s * v.y, s * v.x + c * v.y, v.z);
}

// False when the engine is not running or the point cannot be projected; x and y must not be used
// then.
bool Project(const VisVector_cl& point, float& x, float& y) {
  return Vision::IsInitialized() && Vision::Game.Project2D(point, x, y);
}

}  // namespace

// Controls are found by name. One that is absent, or of another class where a cast is made, stays
// null, so every later use of a control tests its pointer.
DecalTool::DecalTool() : EditorTool("decals.xml", "Decals", Editor::kModeDecals, 19) {
  if (mDialog != nullptr) {
    mList = dynamic_cast<XListBox*>(mDialog->GetControl("List"));
    mTree = dynamic_cast<XTreeView*>(mDialog->GetControl("Decals"));
    mDelete = mDialog->GetControl("Delete");
    mClone = mDialog->GetControl("Clone");
    mWidthPlus = mDialog->GetControl("WP");
    mWidthMinus = mDialog->GetControl("WM");
    mHeightPlus = mDialog->GetControl("HP");
    mHeightMinus = mDialog->GetControl("HM");
    mKeepAspect = dynamic_cast<XCheckBox*>(mDialog->GetControl("KeepAspect"));
    mWidth = dynamic_cast<XLabel*>(mDialog->GetControl("Width"));
    mHeight = dynamic_cast<XLabel*>(mDialog->GetControl("Height"));
    if (XWindow* window = mDialog->GetWindow()) window->MoveTo(2.0f, 20.0f);
  }
  // Adds to the flags the list already has instead of replacing them.
  if (mList != nullptr) mList->SetFlags(mList->GetFlags() | 0x14);
  if (mKeepAspect != nullptr) mKeepAspect->SetChecked(true);
  if (mWidth != nullptr) mWidth->SetCaption("");
  if (mHeight != nullptr) mHeight->SetCaption("");
  // Has to follow the lookup of mTree, because without a tree the fill returns early and leaves no
  // paths.
  FillTextureTree();
}

DecalTool::~DecalTool() = default;

// Lists the decal root and one level of folders below it; deeper folders are passed over. Tree and
// paths are emptied together, since the item ids index the paths.
void DecalTool::FillTextureTree() {
  if (mTree != nullptr) mTree->Clear();
  mPaths.clear();
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs == nullptr || mTree == nullptr) return;
  const BLString root("mod:/Textures/Decals");
  BLFSFindHandle* find = fs->FindFirst(BLWString(u"mod:/Textures/Decals/*.*"), true);
  if (find == nullptr) return;
  do {
    const BLString name = find->GetName().ToNarrow();
    // In a do-while loop, continue jumps to the condition, so the search still advances to the
    // next entry.
    if (name.IsEmpty()) continue;
    if (find->IsDirectory()) {
      if (IsSkippedFolder(name)) continue;
      // Id 0 marks a folder, which OnChange does not treat as a texture.
      XTreeItem* folder = mTree->AddRootItem(name.Text(), 0);
      const BLString folderPath = BLString::Printf("%s/%s", root.Text(), name.Text());
      BLFSFindHandle* inner = fs->FindFirst(BLString::Printf("%s/*.dds", folderPath.Text()).ToWide(), true);
      // A folder without .dds files keeps its empty tree item, and there is no inner search to
      // close.
      if (inner == nullptr) continue;
      do {
        if (inner->IsDirectory()) continue;
        const BLString file = inner->GetName().ToNarrow();
        // The path is stored before its item is added, so the new size is the item's id: the first
        // path gets id 1 and index 0.
        mPaths.push_back(BLString::Printf("%s/%s", folderPath.Text(), file.Text()).ToWide());
        if (folder != nullptr) folder->AddChild(file.Text(), int(mPaths.size()));
      } while (fs->FindNext(inner));
      fs->FindClose(inner);
    } else {
      mPaths.push_back(BLString::Printf("%s/%s", root.Text(), name.Text()).ToWide());
      mTree->AddRootItem(name.Text(), int(mPaths.size()));
    }
  } while (fs->FindNext(find));
  fs->FindClose(find);
}

void DecalTool::Enter() { Show(true); }

// Only the preview is removed; selection and list stay as they are for the next Enter.
void DecalTool::Leave() {
  DeletePreview();
  Show(false);
}

// The decal's address becomes the entry's data, which is how EntryOf and the selection loops get
// back to it. Without a decal or a list the result is -1 and no mesh is built.
int DecalTool::AddToList(Decal* decal) {
  if (decal == nullptr || mList == nullptr) return -1;
  const int id = mList->AddItem(TextureTitle(decal->GetTextureName()).Text(), reinterpret_cast<intptr_t>(decal));
  decal->BuildMesh();
  return id;
}

// Pointers are dropped without touching the decals, not even to take off a highlight, unlike
// DeletePreview and ClearSelection.
void DecalTool::Reset() {
  mSelection.clear();
  mStartPositions.clear();
  mStartYaws.clear();
  mPreview = nullptr;
  mCarried = nullptr;
  mCommandOpen = false;
  if (mList != nullptr) mList->Clear();
}

// The actor's type is tested before the cast, so other actors can be passed in and are ignored.
void DecalTool::Forget(EActor* actor) {
  if (actor == nullptr || actor->mType != ACTOR_DECAL) return;
  auto* decal = static_cast<Decal*>(actor);
  mSelection.erase(std::remove(mSelection.begin(), mSelection.end(), decal), mSelection.end());
  if (mPreview == decal) mPreview = nullptr;
  if (mCarried == decal) mCarried = nullptr;
  const int entry = EntryOf(decal);
  if (entry != -1 && mList != nullptr) mList->DeleteItem(entry);
  // The start layout runs parallel to mSelection, so removing a member makes it useless.
  // TurnTowards sees the differing sizes and leaves a group alone until the next BeginTurn.
  mStartPositions.clear();
  mStartYaws.clear();
}

// Returns the list's id, not the index, because DeleteItem and Select work with ids; -1 means the
// decal has no entry.
int DecalTool::EntryOf(const Decal* decal) const {
  if (mList == nullptr) return -1;
  for (int i = 0; i < mList->GetCount(); ++i)
    if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(decal)) return mList->GetIdByIndex(i);
  return -1;
}

bool DecalTool::IsSelected(const Decal* decal) const {
  return std::find(mSelection.begin(), mSelection.end(), decal) != mSelection.end();
}

void DecalTool::Highlight(Decal* decal, bool on) {
  if (decal != nullptr) decal->SetSelected(on);
}

void DecalTool::ClearSelection() {
  for (Decal* decal : mSelection) Highlight(decal, false);
  mSelection.clear();
}

void DecalTool::ShowSize(const Decal* decal) {
  if (decal == nullptr) return;
  ShowNumber(mWidth, "%.f", double(decal->GetWidth()));
  ShowNumber(mHeight, "%.f", double(decal->GetHeight()));
}

void DecalTool::ShowFirstSelectedSize() {
  if (!mSelection.empty()) ShowSize(mSelection.front());
}

void DecalTool::DeletePreview() {
  if (mPreview == nullptr) return;
  Decal* preview = mPreview;
  // The tool's pointers are cleared before the decal is removed and deleted, so none of them
  // outlives it. A preview is never entered in the list, so there is no entry to delete.
  mPreview = nullptr;
  if (mCarried == preview) mCarried = nullptr;
  if (gScene != nullptr) gScene->RemoveActor(preview);
  delete preview;
}

// Moves and turns call this before their first change. The open flag then keeps the following drag
// steps from recording again, until a release closes it.
void DecalTool::RecordCommand(const std::vector<Decal*>& decals) {
  auto* command = new EditDecalCommand();
  for (Decal* decal : decals) command->Add(decal);
  // The qualifier is needed: the member of the same name hides the helper here.
  toolhelpers::RecordCommand(command);
  mCommandOpen = true;
}

void DecalTool::ChooseTexture(const BLWString& path) {
  DeletePreview();
  Decal* decal = gScene != nullptr ? gScene->CreateDecal() : nullptr;
  if (decal == nullptr) return;
  decal->SetTexture(path);
  decal->BuildMesh();
  // The preview starts with the yaw of the last turn, so a row of decals can share one direction.
  decal->SetRotation(mNewYaw);
  mPreview = decal;
  ShowSize(decal);
  // Old selection and preview exclude each other from here: with a preview, a left press places
  // instead of picking.
  ClearSelection();
  if (mList != nullptr) mList->Select(-1, 0);
}

// Copies position, yaw and texture from the preview, which stays alive, so the next press places
// another decal.
Decal* DecalTool::Place() {
  if (mPreview == nullptr || gScene == nullptr) return nullptr;
  Decal* decal = gScene->CreateDecal();
  if (decal == nullptr) return nullptr;
  decal->SetPosition(mPreview->GetDecalPosition());
  decal->SetRotation(mPreview->GetRotation());
  decal->SetTexture(mPreview->GetTextureName());
  decal->BuildMesh();
  ShowSize(decal);
  const int entry = AddToList(decal);
  if (mList != nullptr && entry != -1) mList->Select(entry, 0);
  // A carried decal makes left drags turn it instead of moving the selection.
  mCarried = decal;
  // The zero vector stands for "no anchor yet"; the first turn step then only stores its point.
  mTurnAnchor = VisVector_cl(0.0f, 0.0f, 0.0f);
  return decal;
}

void DecalTool::PickAt(const VisVector_cl& hit) {
  Decal* nearest = nullptr;
  float best = 0.0f;
  if (gScene != nullptr && gScene->GetSceneGrid().GetActorsInArea(hit.x, hit.y, hit.z, kPickRadius, ACTOR_DECAL)) {
    const SceneGrid& grid = gScene->GetSceneGrid();
    for (int i = 0; i < grid.GetResultCount(); ++i) {
      // The results may be handed over with null or other types, so each is tested before the
      // cast.
      EActor* actor = grid.GetResult(i);
      if (actor == nullptr || actor->mType != ACTOR_DECAL) continue;
      auto* decal = static_cast<Decal*>(actor);
      const float d = (decal->GetDecalPosition() - hit).GetLength();
      if (nearest == nullptr || d < best) {
        nearest = decal;
        best = d;
      }
    }
  }
  if (nearest == nullptr) {
    // The members keep their highlight until the release.
    mSelection.clear();
  } else {
    // Pressing a decal that is already selected keeps the whole group, so that the following drag
    // can move all of it.
    if (!IsSelected(nearest)) {
      ClearSelection();
      mSelection.push_back(nearest);
      Highlight(nearest, true);
      if (mList != nullptr) mList->Select(EntryOf(nearest), 0);
      mTurnAnchor = VisVector_cl(0.0f, 0.0f, 0.0f);
    }
    // MoveTo measures from here, so the decals do not jump to the cursor when the drag begins.
    mMoveAnchor = hit;
  }
}

// Stores positions and yaws in the order of mSelection; a group turn is computed from this layout.
void DecalTool::BeginTurn() {
  mTurnAnchor = VisVector_cl(0.0f, 0.0f, 0.0f);
  mStartPositions.clear();
  mStartYaws.clear();
  VisVector_cl sum(0.0f, 0.0f, 0.0f);
  for (Decal* decal : mSelection) {
    mStartPositions.push_back(decal->GetDecalPosition());
    mStartYaws.push_back(decal->GetRotation());
    sum += decal->GetDecalPosition();
  }
  // The centre is the mean position: decals at x 0 and x 100 turn about x 50. An empty selection
  // avoids the division by zero.
  mGroupCentre = mSelection.empty() ? sum : sum * (1.0f / float(mSelection.size()));
  mGroupAngle = 0.0f;
}

void DecalTool::MoveTo(const VisVector_cl& ground) {
  if (mSelection.empty()) return;
  if (!mCommandOpen) RecordCommand(mSelection);
  // All members get the same offset, so their layout is kept. With the anchor at (100, 50) and the
  // ground point at (110, 45) each moves by +10 and -5; heights stay.
  const float dx = ground.x - mMoveAnchor.x, dy = ground.y - mMoveAnchor.y;
  for (Decal* decal : mSelection) {
    const VisVector_cl p = decal->GetDecalPosition();
    decal->SetPosition(VisVector_cl(p.x + dx, p.y + dy, p.z));
    decal->BuildMesh();
  }
  // The anchor follows the cursor; otherwise each step would add the whole distance since the
  // press again.
  mMoveAnchor = ground;
}

// A carried decal comes before the selection; a single decal turns about itself, a group about the
// centre from BeginTurn. When false is returned, centre is left unset.
bool DecalTool::TurnCentre(VisVector_cl& centre) const {
  if (mCarried != nullptr) {
    centre = mCarried->GetDecalPosition();
    return true;
  }
  if (mSelection.size() == 1) {
    centre = mSelection.front()->GetDecalPosition();
    return true;
  }
  if (mSelection.size() >= 2) {
    centre = mGroupCentre;
    return true;
  }
  return false;
}

// Measures the angle at the centre between the last anchor and the new point and adds it to the
// current yaw or group angle. The first step after a press has no anchor and only sets one.
void DecalTool::TurnTowards(const VisVector_cl& point) {
  VisVector_cl centre;
  if (!TurnCentre(centre)) return;
  Decal* single = mCarried != nullptr ? mCarried : mSelection.size() == 1 ? mSelection.front() : nullptr;
  const float oldAngle = single != nullptr ? single->GetRotation() : mGroupAngle;
  if (!mCommandOpen) {
    RecordCommand(single != nullptr ? std::vector<Decal*>{single} : mSelection);
    // Without a single decal TurnCentre has already proved that at least two are selected, so
    // front() exists.
    const Decal* first = single != nullptr ? single : mSelection.front();
    mSnapAccumulator = first->GetRotation() * kYawToSnapDegrees;
    mSnapAccumulator += mSnapAccumulator > 0.0f ? 45.0f : -45.0f;
  }
  float newAngle = oldAngle;
  const bool anchored = mTurnAnchor.x != 0.0f || mTurnAnchor.y != 0.0f || mTurnAnchor.z != 0.0f;
  if (anchored) {
    VisVector_cl a = point - centre, b = mTurnAnchor - centre;
    const float lengthA = a.GetLength(), lengthB = b.GetLength();
    if (lengthA > 0.0f && lengthB > 0.0f) {
      a = a * (1.0f / lengthA);
      b = b * (1.0f / lengthB);
      // Rounding can push the dot product of two unit vectors just past 1, where acos gives no
      // number; the clamp prevents that.
      float angle = std::acos(std::clamp(a.Dot(b), -1.0f, 1.0f));
      // Tiny steps and points within 20 units of the centre are ignored. The anchor then stays
      // put, so slow movement adds up until it passes 0.01 radians.
      if (angle > 0.01f && lengthA > 20.0f) {
        // acos gives no direction; the sign of the cross product does. From b = (1, 0) to a = (0,
        // 1) it is +1, a counter-clockwise turn.
        if (b.x * a.y - b.y * a.x < 0.0f) angle = -angle;
        const float degrees =
            VisMath_cl::MatrixToEuler(VisMath_cl::EulerToMatrix(angle * kRadiansToDegrees, 0.0f, 0.0f)).x;
        if (mSnap) {
          mSnapAccumulator += degrees;
          // Truncation drops the part of a step: 100 accumulated degrees are 2.22 steps, so the
          // angle is 2 * 0.78525 = 1.5705. The remainder stays in the accumulator for later steps.
          newAngle = std::trunc(mSnapAccumulator * kSnapStepsPerDegree) * kSnapStep;
        } else {
          newAngle = oldAngle + degrees * kDegreesToRadians;
        }
        mTurnAnchor = point;
      }
    }
  } else {
    mTurnAnchor = point;
  }
  DrawLine3D(centre, point, 255, 255, 255, 2.0f);
  DrawCircle3D(point, VisVector_cl(20.0f, 0.0f, 0.0f), VisVector_cl(0.0f, 0.0f, 1.0f), 0xffffffffu);
  if (single != nullptr) {
    single->SetRotation(newAngle);
    single->BuildMesh();
  } else if (mStartPositions.size() == mSelection.size()) {
    for (size_t i = 0; i < mSelection.size(); ++i) {
      mSelection[i]->SetPosition(centre + TurnedZ(mStartPositions[i] - centre, newAngle));
      mSelection[i]->SetRotation(mStartYaws[i] + newAngle);
      mSelection[i]->BuildMesh();
    }
    mGroupAngle = newAngle;
  }
  // Remembered for the next preview that ChooseTexture makes.
  if (mSelection.size() == 1) mNewYaw = mSelection.front()->GetRotation();
  else if (mPreview != nullptr) mNewYaw = mPreview->GetRotation();
}

void DecalTool::ReleaseLeft(const VisVector_cl& releasePoint, bool add) {
  // The yaw the user gave the placed decal passes to the waiting preview, so the next copy starts
  // with it.
  if (mCarried != nullptr) {
    mNewYaw = mCarried->GetRotation();
    if (mPreview != nullptr) mPreview->SetRotation(mNewYaw);
  }
  mCommandOpen = false;
  mCarried = nullptr;
  if (mList == nullptr) return;
  // Takes off the highlights that PickAt left on when it emptied the selection.
  for (int i = 0; i < mList->GetCount(); ++i) {
    auto* decal = reinterpret_cast<Decal*>(mList->GetItemDataByIndex(i));
    if (decal != nullptr && !IsSelected(decal)) Highlight(decal, false);
  }
  // A rectangle needs a drag that began with nothing selected and a release away from the press
  // point.
  if (!(releasePoint != mPressPoint) || !mRectangle) return;
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  if (!Project(mPressPoint, x1, y1) || !Project(releasePoint, x2, y2)) return;
  // Sorting the corners lets the rectangle be drawn in any direction.
  const float minX = std::min(x1, x2), maxX = std::max(x1, x2), minY = std::min(y1, y2), maxY = std::max(y1, y2);
  if (!add) mList->Select(-1, 0);
  bool first = true;
  for (int i = 0; i < mList->GetCount(); ++i) {
    auto* decal = reinterpret_cast<Decal*>(mList->GetItemDataByIndex(i));
    if (decal == nullptr) continue;
    // Half the decal's diagonal, turned by its yaw; subtracted from and added to the position it
    // gives two opposite corners.
    const VisVector_cl half = TurnedZ(VisVector_cl(decal->GetWidth() * 0.5f, decal->GetHeight() * 0.5f, 0.0f),
                                      decal->GetRotation());
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    const bool projected = Project(decal->GetDecalPosition() - half, ax, ay) &&
                           Project(decal->GetDecalPosition() + half, bx, by);
    if (projected && ax > minX && bx < maxX && ay > minY && by < maxY) {
      // Without add the first hit is selected with 0 and later ones with 1; with add every hit
      // uses 1.
      mList->Select(mList->GetIdByIndex(i), first && !add ? 0 : 1);
      first = false;
      Highlight(decal, true);
      if (!IsSelected(decal)) mSelection.push_back(decal);
    } else {
      Highlight(decal, false);
    }
  }
  // Brings in entries the list still has selected but the rectangle did not cover, as when adding
  // to an earlier selection.
  for (int id = mList->GetFirstSelected(); id != -1; id = mList->GetNextSelected()) {
    auto* decal = reinterpret_cast<Decal*>(mList->GetItemData(id));
    if (decal != nullptr && !IsSelected(decal)) {
      mSelection.push_back(decal);
      Highlight(decal, true);
    }
  }
}

void DecalTool::ReleaseRight() {
  mStartPositions.clear();
  mStartYaws.clear();
  mCommandOpen = false;
}

// List entry, selection and carried pointer are cleared before the decal is deleted. The start
// layout is left to the callers, which clear it after their loop.
void DecalTool::DeleteDecal(Decal* decal) {
  if (decal == nullptr) return;
  Highlight(decal, false);
  const int entry = EntryOf(decal);
  if (entry != -1 && mList != nullptr) mList->DeleteItem(entry);
  mSelection.erase(std::remove(mSelection.begin(), mSelection.end(), decal), mSelection.end());
  if (mCarried == decal) mCarried = nullptr;
  // The scene keeps what it removes while the editor runs: the tool deletes it. Commands that
  // still name it find it gone by its id.
  if (gScene != nullptr) gScene->RemoveActor(decal);
  delete decal;
}

void DecalTool::DeleteSelection() {
  // Collected first, because deleting entries would disturb the walk through the list's selected
  // ids.
  std::vector<Decal*> doomed;
  if (mList != nullptr)
    for (int id = mList->GetFirstSelected(); id != -1; id = mList->GetNextSelected())
      if (auto* decal = reinterpret_cast<Decal*>(mList->GetItemData(id))) doomed.push_back(decal);
  for (Decal* decal : doomed) DeleteDecal(decal);
  mSelection.clear();
  mStartPositions.clear();
  mStartYaws.clear();
  if (mList != nullptr) mList->Select(-1, 0);
}

void DecalTool::Resize(bool width, int sign) {
  for (Decal* decal : mSelection) {
    float w = decal->GetWidth(), h = decal->GetHeight();
    const float larger = std::max(w, h), smaller = std::min(w, h);
    const float ratio = smaller > 0.0f ? larger / smaller : 1.0f;
    // References to w and h, so one piece of code serves both pairs of buttons.
    float& side = width ? w : h;
    float& other = width ? h : w;
    // A side never goes below one step: 96 shrinks to 64, but 48 stops at 32 and not at 16.
    side = sign > 0 ? side + float(kSizeStep) : std::max(side - float(kSizeStep), float(kSizeStep));
    if (mKeepAspect != nullptr && mKeepAspect->IsChecked()) other = ratio * side;
    decal->SetWidth(w);
    decal->SetHeight(h);
    ShowSize(decal);
    decal->BuildMesh();
  }
}

void DecalTool::Clone() {
  if (gScene == nullptr) return;
  // Works on a copy, so a change of mSelection during the loop cannot upset it.
  const std::vector<Decal*> originals = mSelection;
  for (Decal* original : originals) {
    Decal* copy = gScene->CopyDecal(original);
    if (copy == nullptr) continue;
    VisVector_cl centre(0.0f, 0.0f, 0.0f);
    // Copies go to the floor point under the middle of the screen, or to the world origin when
    // there is none. Several copies land on the same spot.
    if (!PickFloorPoint(float(XGUI::GetScreenWidth()) * 0.5f, float(XGUI::GetScreenHeight()) * 0.5f, centre))
      centre = VisVector_cl(0.0f, 0.0f, 0.0f);
    copy->SetPosition(centre);
    AddToList(copy);
    copy->BuildMesh();
  }
}

bool DecalTool::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Leave();
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
    return true;
  }
  // Desktop events are taken out before the type tests below, since a press in the 3-D view is
  // also an XEV_CLICK and would otherwise reach OnControl.
  if (event.sender != nullptr && event.sender == XGUI::GetDesktop()) return OnDesktop(event);
  if (event.type == XEV_CLICK || event.type == XEV_VALUE_CHANGED) return OnControl(event);
  if (event.type == XEV_SELECT) return OnChange(event);
  return false;
}

bool DecalTool::OnDesktop(const XEvent& event) {
  const float x = event.GetFloat(), y = event.GetFloat2();
  switch (event.type) {
    case XEV_CLICK:
    case XEV_RIGHT_CLICK: {
      // Done before the preview is looked at, so each right press resets the turn anchor and start
      // layout.
      if (event.type == XEV_RIGHT_CLICK) BeginTurn();
      VisVector_cl start, end;
      GetPickRay(x, y, start, end);
      // The far end of the ray is kept, not the hit; ReleaseLeft gets the same kind of point, so
      // the two can be compared.
      mPressPoint = end;
      mRectangle = false;
      if (mPreview != nullptr) {
        // With a preview waiting, the right button cancels it and the left one places a copy; no
        // picking takes place.
        if (event.type == XEV_RIGHT_CLICK) DeletePreview();
        else Place();
        return true;
      }
      if (event.type == XEV_CLICK) {
        VisVector_cl hit;
        if (!TraceFirstHit(start, end, hit)) return true;
        PickAt(hit);
        if (gEditor != nullptr) gEditor->BeginSelectionRectangle(mPressPoint);
      }
      return true;
    }
    case XEV_DRAG_LEFT:
    case XEV_DRAG_RIGHT: {
      // Only a left drag without a carried decal moves or starts a rectangle; the others go on to
      // the turn below.
      if (event.type == XEV_DRAG_LEFT && mCarried == nullptr) {
        if (mSelection.empty()) {
          mRectangle = true;
          return false;
        }
        VisVector_cl ground;
        if (PickFloorPoint(x, y, ground)) MoveTo(ground);
        return true;
      }
      VisVector_cl centre, point;
      // The cursor is projected onto the horizontal plane at the centre's height, so the measured
      // angle lies in that plane.
      if (TurnCentre(centre) && PickPointAtHeight(x, y, centre.z, point)) TurnTowards(point);
      return true;
    }
    case XEV_LEFT_UP: {
      VisVector_cl start, end;
      GetPickRay(x, y, start, end);
      // Control adds the rectangle's decals to the list's selection instead of replacing it.
      ReleaseLeft(end, editorkeys::ControlDown());
      return false;
    }
    case XEV_RIGHT_UP:
      ReleaseRight();
      return false;
    case XEV_FRAME: {
      InputManager* input = InputManager::GetExisting();
      if (input != nullptr && input->IsKeyDown(editorkeys::kDelete) && !mSelection.empty()) {
        // DeleteDecal erases from mSelection, so the loop needs its own copy.
        const std::vector<Decal*> doomed = mSelection;
        for (Decal* decal : doomed) DeleteDecal(decal);
        mSelection.clear();
        mStartPositions.clear();
        mStartYaws.clear();
        return true;
      }
      if (mPreview != nullptr) {
        XMouseState* mouse = XGUI::GetMouseState();
        VisVector_cl ground;
        // Where the cursor has no floor point the preview stays at its last position.
        if (mouse != nullptr && PickFloorPoint(float(mouse->GetX()), float(mouse->GetY()), ground)) {
          mPreview->SetPosition(ground);
          mPreview->BuildMesh();
        }
        return true;
      }
      return false;
    }
    default: return false;
  }
}

bool DecalTool::OnControl(const XEvent& event) {
  XControl* sender = event.sender;
  // Every click on a control records the selection first, also when nothing changes then; the
  // command is closed at once, so that a later drag records its own.
  RecordCommand(mSelection);
  mCommandOpen = false;
  if (sender == nullptr) return false;
  if (sender == mDelete) {
    if (event.type == XEV_CLICK) DeleteSelection();
  } else if (sender == mWidthPlus || sender == mWidthMinus) {
    Resize(true, sender == mWidthPlus ? 1 : -1);
  } else if (sender == mHeightPlus || sender == mHeightMinus) {
    Resize(false, sender == mHeightPlus ? 1 : -1);
  } else if (sender == mClone) {
    Clone();
  } else {
    return false;
  }
  return true;
}

bool DecalTool::OnChange(const XEvent& event) {
  if (event.sender != nullptr && event.sender == mTree) {
    XTreeItem* item = mTree->ItemFromHandle(event.value);
    // Id 3 stands for mPaths[2]; folders with id 0 and ids beyond the paths are ignored.
    if (item != nullptr && item->GetId() > 0 && item->GetId() <= int(mPaths.size()))
      ChooseTexture(mPaths[size_t(item->GetId() - 1)]);
    return true;
  }
  if (event.sender != nullptr && event.sender == mList) {
    // At -1 the selection is rebuilt from the list's selected entries; the size labels end up
    // showing the last of them.
    if (event.GetInt() == -1) {
      mSelection.clear();
      for (int id = mList->GetFirstSelected(); id != -1; id = mList->GetNextSelected())
        if (auto* decal = reinterpret_cast<Decal*>(mList->GetItemData(id))) {
          mSelection.push_back(decal);
          Highlight(decal, true);
          ShowSize(decal);
        }
    }
    return true;
  }
  return false;
}
