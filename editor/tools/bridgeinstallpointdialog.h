#pragma once
// BridgeInstallPointDialog: the tool of the bridge-install-point mode. It lists the map's install
// points, makes, deletes and renames them, and shapes the current one in the 3-D view: move, raise
// (left Alt), lengthen (left Ctrl) within the pontoon bridge's limits, turn and set the radius
// (right drags). A row of up to 30 pontoon models previews the bridge. Nothing here is undone.
#include <vector>

#include "editor/editortool.h"
#include "engine/math/visvector.h"

class EActor;
class EBridgeInstallPoint;
class EGenericObject;
class RingMarker;
class XEditBox;
class XListBox;

class BridgeInstallPointDialog : public EditorTool {
 public:
  static constexpr int kMaxPontoons = 30;
  static constexpr const char16_t* kPontoonPrototype = u"mod:Prototypes/Vehicles/TEC/fgrb_ponton_dummy_super.z4p";
  // The pontoon's size without its prototype.
  static constexpr float kDefaultLength = 400.0f, kDefaultWidth = 200.0f, kDefaultHeight = 100.0f;

  BridgeInstallPointDialog();
  ~BridgeInstallPointDialog() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  void AddInstallPoint(EBridgeInstallPoint* point);
  void Forget(EActor* actor);
  void Clear();
  void SelectInstallPoint(EBridgeInstallPoint* point);
  void UpdatePreview();

  // The pontoon count a full length gives: floor(length / (D - 12)), at most 30.
  int PontoonCount(float fullLength) const;
  // Whether a full length is within [D + 5, 30 (D - 12) + 25].
  bool IsLengthAllowed(float fullLength) const;

  // The mouse steps by world points on their planes.
  void SetLastPoint(const VisVector_cl& point) { mLast = point; }
  void MoveTo(const VisVector_cl& point);
  void RaiseBy(const VisVector_cl& rayStart, const VisVector_cl& rayEnd);
  void LengthenTo(const VisVector_cl& point);
  void TurnTo(const VisVector_cl& point);
  void SetRadiusTo(const VisVector_cl& point);

  EBridgeInstallPoint* GetCurrent() const { return mCurrent; }
  float GetPontoonLength() const { return mD; }
  float GetPontoonWidth() const { return mW; }
  float GetPontoonHeight() const { return mHm; }
  int GetShownPontoons() const { return mShown; }
  bool HasPontoonModels() const { return !mPontoons.empty(); }

 private:
  bool OnClick(XControl* sender);
  bool OnChange(const XEvent& event);
  void HideMarkerOfCurrent();
  void HidePontoons();
  void FollowMarker();
  bool PickAt(float x, float y, float height, VisVector_cl& out) const;

  XListBox* mList = nullptr;
  XEditBox* mName = nullptr;
  XControl* mNew = nullptr;
  XControl* mDelete = nullptr;
  EBridgeInstallPoint* mCurrent = nullptr;
  int mPosition = -1;
  VisVector_cl mLast{0.0f, 0.0f, 0.0f};
  RingMarker* mRing = nullptr;  // owned
  std::vector<EGenericObject*> mPontoons;  // owned, never in the scene
  float mD = kDefaultLength, mW = kDefaultWidth, mHm = kDefaultHeight;
  int mShown = 0;
};
