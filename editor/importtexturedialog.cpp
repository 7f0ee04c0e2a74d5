/*
 * Start and OnEvent share mRunning, which refuses a second import and lets frame events reach the
 * importer.
 */
#include "editor/importtexturedialog.h"

#include "baselib/console/console.h"
#include "editor/editor.h"
#include "tools/xevent.h"
#include "world/escene.h"
#include "world/floortextureset.h"

ImportTextureDialog::ImportTextureDialog() : ProgressDialog(kDialogFile, "Import texture") {}

bool ImportTextureDialog::Start(const BLWString& source, const BLWString& destination) {
  if (mRunning) return false;
  Begin();
  if (!mImport.Begin(source, destination)) {
    // Begin has already run, so a refused import is ended here, before the editor is paused or
    // mRunning set.
    End();
    return false;
  }
  mDestination = destination;
  mRunning = true;
  if (gEditor != nullptr) gEditor->Pause();
  return true;
}

bool ImportTextureDialog::OnEvent(const XEvent& event) {
  if (event.type != XEV_FRAME || !mRunning) return true;
  const float done = mImport.Step();
  if (done > 0.9999f) {
    // Cleared first, so that later frame events no longer step the finished import. A failure ends
    // here too.
    mRunning = false;
    End();
    if (gEditor != nullptr) gEditor->Resume();
    // A failed import kept the old file: the scene's floor texture stays as it was.
    if (mImport.GetError().IsEmpty() && gScene != nullptr && gScene->mTerrainTextures != nullptr) {
      gScene->mFloorTextureName = mDestination;
      gScene->mTerrainTextures->Open(mDestination);
    }
  }
  ShowProgress(done);
  return true;
}
