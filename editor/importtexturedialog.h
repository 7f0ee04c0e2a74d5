#pragma once
// ImportTextureDialog: the "Import texture" progress window. Start opens the image and creates the
// floor texture file; each frame tick converts one piece; at the end the scene's floor texture
// opens the new file. The editor is paused while it runs.
#include "baselib/strings/blwstring.h"
#include "editor/progressdialog.h"
#include "world/floortextureimport.h"

class ImportTextureDialog : public ProgressDialog {
 public:
  static constexpr const char* kDialogFile = "base:UI/Dialogs/importtex.xml";

  ImportTextureDialog();

  // False (the importer has said why) when the image or the file cannot be opened.
  bool Start(const BLWString& source, const BLWString& destination);
  bool OnEvent(const XEvent& event) override;

  bool IsRunning() const { return mRunning; }
  FloorTextureImport& GetImporter() { return mImport; }

 private:
  FloorTextureImport mImport;
  BLWString mDestination;
  bool mRunning = false;
};
