#pragma once
// DecalTool: the tool of the decal mode. A texture chosen in the tree follows the mouse as a
// preview decal; a left press places a copy (a drag before the release turns it). Without a
// preview a press picks the decal nearest to the ground point or starts a rectangle; left drags
// move the selection, right drags (and drags of a just placed decal) turn it, with 45-degree
// snapping when the editor snaps angles. The buttons resize (keeping the aspect), clone and
// delete. Moves, turns and sizes are recorded as "Edit Decal".
#include <vector>

#include "baselib/strings/blwstring.h"
#include "editor/editortool.h"
#include "engine/math/visvector.h"

class Decal;
class EActor;
class XCheckBox;
class XLabel;
class XListBox;
class XTreeView;

class DecalTool : public EditorTool {
 public:
  static constexpr int kSizeStep = 32;

  DecalTool();
  ~DecalTool() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  // The "List" entry of a decal (its texture's file name), then the decal rebuilt; the entry id.
  int AddToList(Decal* decal);
  void FillTextureTree();
  // A map reset: selection, preview (the scene deletes it) and list forgotten.
  void Reset();
  // A decal that left the scene leaves every list of the tool.
  void Forget(EActor* actor);
  void SetSnap(bool snap) { mSnap = snap; }
  // "Width" and "Height" show the first selected decal's size (unchanged without a selection).
  void ShowFirstSelectedSize();

  // The steps of the mouse handling, by world points.
  // A texture from the tree becomes the preview decal (null: nothing).
  void ChooseTexture(const BLWString& path);
  // A left press with a preview: a decal placed where the preview is, carried until the release.
  Decal* Place();
  // A left press without a preview that hit the world at the point: the nearest decal within 10
  // units is selected (a selected one keeps the whole selection), none empties the selection.
  void PickAt(const VisVector_cl& hit);
  // A right press: the start layout of a group turn.
  void BeginTurn();
  // A left drag without a carried decal, to the ground point.
  void MoveTo(const VisVector_cl& ground);
  // A turn step towards the point on the horizontal plane through the turned thing's centre.
  void TurnTowards(const VisVector_cl& point);
  // The left release; a rectangle selection when one was begun, from the press point to the
  // release point (world points; both projected to the screen).
  void ReleaseLeft(const VisVector_cl& releasePoint, bool add);
  void ReleaseRight();
  // The centre of the turned thing and whether there is one.
  bool TurnCentre(VisVector_cl& centre) const;
  // The world point the press's pick ray ends in.
  void SetPressPoint(const VisVector_cl& point) { mPressPoint = point; }

  const std::vector<Decal*>& GetSelection() const { return mSelection; }
  Decal* GetPreview() const { return mPreview; }
  Decal* GetCarried() const { return mCarried; }
  float GetNewYaw() const { return mNewYaw; }
  const std::vector<BLWString>& GetTexturePaths() const { return mPaths; }
  bool IsRectangleOn() const { return mRectangle; }

 private:
  bool OnDesktop(const XEvent& event);
  bool OnControl(const XEvent& event);
  bool OnChange(const XEvent& event);
  void DeletePreview();
  void ClearSelection();
  void Highlight(Decal* decal, bool on);
  void Resize(bool width, int sign);
  void DeleteDecal(Decal* decal);
  void DeleteSelection();
  void Clone();
  void RecordCommand(const std::vector<Decal*>& decals);
  void ShowSize(const Decal* decal);
  int EntryOf(const Decal* decal) const;
  bool IsSelected(const Decal* decal) const;

  XListBox* mList = nullptr;
  XTreeView* mTree = nullptr;
  XControl* mDelete = nullptr;
  XControl* mClone = nullptr;
  XControl* mWidthPlus = nullptr;
  XControl* mWidthMinus = nullptr;
  XControl* mHeightPlus = nullptr;
  XControl* mHeightMinus = nullptr;
  XCheckBox* mKeepAspect = nullptr;
  XLabel* mWidth = nullptr;
  XLabel* mHeight = nullptr;

  std::vector<Decal*> mSelection;  // not owned
  std::vector<VisVector_cl> mStartPositions;
  std::vector<float> mStartYaws;
  VisVector_cl mGroupCentre{0.0f, 0.0f, 0.0f};
  float mGroupAngle = 0.0f;
  std::vector<BLWString> mPaths;  // a tree entry's id is its index + 1
  Decal* mPreview = nullptr;
  Decal* mCarried = nullptr;
  VisVector_cl mPressPoint{0.0f, 0.0f, 0.0f};
  VisVector_cl mTurnAnchor{0.0f, 0.0f, 0.0f};
  VisVector_cl mMoveAnchor{0.0f, 0.0f, 0.0f};
  bool mRectangle = false;
  bool mSnap = false;
  float mSnapAccumulator = 0.0f;
  float mNewYaw = 0.0f;
  bool mCommandOpen = false;
};
