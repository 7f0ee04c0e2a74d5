#pragma once
// The script API's base class of editor scripts: the script object's native part holds one
// binding of the editor's kind, through which the editor calls the object's hooks OnPlaceObject,
// OnObjectPlaced and OnFloorClicked while it runs.

class EditorScriptBinding;

namespace ScriptApi {

class EditorScript {
 public:
  EditorScript(const char* Class_, const char* Object_);
  // A copy gets a binding of its own: two objects never release one binding.
  EditorScript(const EditorScript&);
  virtual ~EditorScript();
  // Each object keeps its own binding.
  EditorScript& operator=(const EditorScript&);

  EditorScriptBinding* GetBinding() const { return mBinding; }

 private:
  EditorScriptBinding* mBinding;
};

}  // namespace ScriptApi
