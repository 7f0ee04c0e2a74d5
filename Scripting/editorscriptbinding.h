#pragma once
// The binding of an editor tool script: besides OnThink, the three hooks the
// editor's event handler calls with world positions. The calls are typed:
// the positions pass as floats, not as text.

#include <cstdint>

#include "Scripting/scriptbinding.h"

class EditorScriptBinding : public ScriptBinding {
 public:
  EditorScriptBinding(const char* className, const char* objectName);

  void BindHooks() override;

  // 0 without an instance or the hook.
  uint32_t CallOnPlaceObject(float x, float y, float z);
  uint32_t CallOnObjectPlaced();
  uint32_t CallOnFloorClicked(float x, float y, float z);

  bool HasOnPlaceObject() const { return mHasOnPlaceObject; }
  bool HasOnObjectPlaced() const { return mHasOnObjectPlaced; }
  bool HasOnFloorClicked() const { return mHasOnFloorClicked; }

 private:
  bool mHasOnPlaceObject = false;
  bool mHasOnObjectPlaced = false;
  bool mHasOnFloorClicked = false;
  ScriptHook<int(float, float, float)> mOnPlaceObject;
  ScriptHook<int()> mOnObjectPlaced;
  ScriptHook<int(float, float, float)> mOnFloorClicked;
};
