/*
 * Binds the three editor hooks by name and calls them on the script instance, handing the script's
 * int answer back as an unsigned value. A call without the instance or the hook ends early with 0,
 * the same value a script can return itself.
 */
#include "Scripting/editorscriptbinding.h"

EditorScriptBinding::EditorScriptBinding(const char* className, const char* objectName)
    : ScriptBinding(SBK_EDITOR, className, objectName) {
  EditorScriptBinding::BindHooks();
}

void EditorScriptBinding::BindHooks() {
  mHasOnPlaceObject = BindHook(mOnPlaceObject, "OnPlaceObject");
  mHasOnObjectPlaced = BindHook(mOnObjectPlaced, "OnObjectPlaced");
  mHasOnFloorClicked = BindHook(mOnFloorClicked, "OnFloorClicked");
}

uint32_t EditorScriptBinding::CallOnPlaceObject(float x, float y, float z) {
  if (!mInstance || !mHasOnPlaceObject) return 0;
  // Preset to 0, so a call that stores no answer still returns a defined value.
  int result = 0;
  mInstance->CallHook(mOnPlaceObject, &result, x, y, z);
  // The conversion wraps modulo 2^32: a script returning -1 gives 4294967295.
  return static_cast<uint32_t>(result);
}

uint32_t EditorScriptBinding::CallOnObjectPlaced() {
  if (!mInstance || !mHasOnObjectPlaced) return 0;
  int result = 0;
  mInstance->CallHook(mOnObjectPlaced, &result);
  return static_cast<uint32_t>(result);
}

uint32_t EditorScriptBinding::CallOnFloorClicked(float x, float y, float z) {
  if (!mInstance || !mHasOnFloorClicked) return 0;
  int result = 0;
  mInstance->CallHook(mOnFloorClicked, &result, x, y, z);
  return static_cast<uint32_t>(result);
}
