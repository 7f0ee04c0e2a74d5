#pragma once
// The built-in map and object editor: its desktop of dialogs, menus and
// modes, its free camera and its per-frame tools. One exists while the editor
// runs (gEditor).
#include "baselib/strings/blwstring.h"
#include "editor/editortoollists.h"
#include "editor/undohistory.h"

class VCamera;
class VisVector_cl;

class Editor {
 public:
  Editor();
  virtual ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // Builds the desktop of dialogs, the menus and the modes; false on failure.
  bool Initialize();
  // Saves the window layout "base:/UI/desktop.xml".
  bool SaveLayout();
  // Reloads the default map "mod:/Maps/default/default.z4m" and resets the
  // tools (after a change of modification).
  void ReloadDefaultMap();
  // The map file through the map layer. A file that cannot be opened changes
  // nothing; the physics is reset after a load.
  bool LoadMap(const BLWString& fileName);
  bool SaveMap(const BLWString& fileName);

  // Per-frame work: the preview image cache (advance, update), the free
  // camera moved by its controls, the shown-desktop update, the general update.
  void AdvancePreviewCache();
  void UpdatePreviewCache();
  void MoveFreeCamera(VCamera* camera);
  void UpdateShownDesktop();
  void Update();

  // Free-camera action handlers (+1.0 press, -1.0 release).
  static void OnForward(float value);
  static void OnBackward(float value);
  static void OnLeft(float value);
  static void OnRight(float value);
  static void OnLookLeft(float value);
  static void OnLookRight(float value);
  static void OnLookUp(float value);
  static void OnLookDown(float value);
  static void OnWireframe(float value);
  static void OnFast(float value);
  // The camera handlers hard-bound to "Keyboard0.Home" and "Keyboard0.End".
  static void OnCameraHome(float value);
  static void OnCameraEnd(float value);

  UndoHistory& GetUndoHistory() { return mUndo; }
  EditorToolLists& GetToolLists() { return mToolLists; }
  // The fire-object tool's dialog is shown: the fires' own setters record
  // undo commands then.
  bool IsFireDialogShown() const { return mFireDialogShown; }
  void SetFireDialogShown(bool shown) { mFireDialogShown = shown; }

 private:
  UndoHistory mUndo;
  EditorToolLists mToolLists;
  bool mFireDialogShown = false;
};

// The editor; null while it does not run.
extern Editor* gEditor;

// Draws the world-space line as a 2-D screen line in the colour and width;
// skipped when both ends lie off the same screen edge. 1 when drawn.
int DrawLine3DXYZ(float x1, float y1, float z1, float x2, float y2, float z2, int red, int green,
                  int blue, float width);
int DrawLine3D(const VisVector_cl& start, const VisVector_cl& end, int red, int green, int blue, float width);
// 32 lines of the circle around the centre that starts along the radius
// vector, in the plane of the radius and its cross product with the axis;
// the colour's red, green and blue, the width alpha / 255.
void DrawCircle3D(const VisVector_cl& centre, const VisVector_cl& radius, const VisVector_cl& axis, unsigned argb);
