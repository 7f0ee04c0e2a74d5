#pragma once
// EditorTool: a dialog of the editor with its mouse handling, created once by the editor and
// deleted with it. Its dialog file under "base:/UI/Dialogs/" is loaded hidden; Enter shows it
// when the tool's mode is entered, Leave hides it. While it is the editor's active tool it hears
// every event of the 3-D view first. This base answers its dialog's close box with Leave and the
// scene mode, and takes nothing else: the tools and dialogs that the editor does not build yet
// are plain EditorTools.
#include "baselib/strings/blstring.h"
#include "tools/xlistener.h"

class XControl;
class XDialog;

class EditorTool : public XListener {
 public:
  // The 3-D preview of the object editors (object properties, children, house, vehicle and
  // physics), at its place in their windows; their controls lie to its right, so that the
  // windows fit an 800 x 600 screen.
  static constexpr float kPreviewX = 5.0f, kPreviewY = 20.0f, kPreviewWidth = 400.0f, kPreviewHeight = 300.0f;

  // The dialog of the file (a name under "base:/UI/Dialogs/"), hidden; mode 0 for a dialog that
  // no mode shows.
  EditorTool(const char* dialogFile, const char* caption, int mode, int windowFlags = 11);
  ~EditorTool() override;
  EditorTool(const EditorTool&) = delete;
  EditorTool& operator=(const EditorTool&) = delete;

  virtual void Enter();
  virtual void Leave();
  // Asked before the editor leaves the tool's mode for another: false keeps the mode (the tool
  // told the user why).
  virtual bool MayLeave() { return true; }
  // The frame's hook of the prototype editors and the lights editor (their previews); nothing
  // here.
  virtual void FrameUpdate() {}
  bool OnEvent(const XEvent& event) override;

  void Show(bool shown);
  // Shown and on the desktop's modal list, or hidden and off it.
  void ShowModal(bool shown);
  bool IsShown() const;
  // The dialog's control of that name, or null.
  XControl* GetControl(const char* name) const;
  int GetMode() const { return mMode; }
  const BLString& GetFile() const { return mFile; }
  XDialog* GetDialog() const { return mDialog; }

 protected:
  // A tool whose dialog another object of it makes and owns: it sets mDialog, which this base
  // does not delete.
  struct ForeignDialog {};
  EditorTool(const char* dialogFile, int mode, ForeignDialog);

  XDialog* mDialog = nullptr;
  BLString mFile;
  int mMode;
  bool mOwnsDialog = true;
};
