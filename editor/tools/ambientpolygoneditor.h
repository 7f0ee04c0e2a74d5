#pragma once
// AmbientPolygonEditor: the tool of the ambient-polygon mode. It lists the map's ambient
// polygons, makes and deletes them, renames them, gives them a sound from "mod:/Audio/Ambient/",
// plays a sound for listening, rebuilds the scene's ambient sound grid on request and hands the
// selected outline to the polygon editor. The grid holds at most 32 distinct sound names: a change
// that would reach 32 is refused with a warning.
#include <memory>

#include "baselib/strings/blstring.h"
#include "editor/editortool.h"
#include "engine/math/visvector.h"

class AmbientPolygon;
class ASampleSlot;
class EActor;
class XDropList;
class XEditBox;
class XLabel;
class XListBox;

class AmbientPolygonEditor : public EditorTool {
 public:
  static constexpr int kMaxSounds = 32;
  static constexpr const char* kLimitWarning = "Unique sound limit reached!";

  AmbientPolygonEditor();
  ~AmbientPolygonEditor() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  // Lists a polygon (its name, the polygon as the entry's data).
  void AddToList(AmbientPolygon* polygon);
  // An element that left the scene leaves the list (and the selection).
  void Forget(EActor* actor);
  void RefreshSoundList();
  // Forgets the selection and empties the list (before a map replaces the world).
  void Clear();
  void Select(AmbientPolygon* polygon);
  // The first of the scene's ambient polygons (in its order) that holds the ground point.
  static AmbientPolygon* PolygonAt(float x, float y);
  // Fewer than 32 distinct sound names (letter case folded, the empty name one of them).
  static bool IsWithinSoundLimit();

  AmbientPolygon* GetSelected() const { return mSelected; }
  int GetSelectedPosition() const { return mSelectedPosition; }
  ASampleSlot* GetSoundSlot() const { return mSoundSlot.get(); }

 private:
  bool OnClick(XControl* sender);
  bool OnChange(const XEvent& event);
  void ShowWarning(bool limitReached);

  XListBox* mList = nullptr;
  XDropList* mSounds = nullptr;
  XEditBox* mName = nullptr;
  XLabel* mWarning = nullptr;
  XControl* mNew = nullptr;
  XControl* mDelete = nullptr;
  XControl* mRecalc = nullptr;
  XControl* mPlay = nullptr;
  XControl* mStop = nullptr;
  AmbientPolygon* mSelected = nullptr;
  int mSelectedPosition = -1;
  std::unique_ptr<ASampleSlot> mSoundSlot;
};
