#pragma once
// ProtoObjEditor: the object editor of one prototype ("proto_obj.xml"), opened by the prototype
// list dialog. This is the least it needs here: it holds the prototype it shows and its window.
#include "editor/editortool.h"

class Prototype;

class ProtoObjEditor : public EditorTool {
 public:
  ProtoObjEditor();

  void SetPrototype(Prototype* prototype) { mPrototype = prototype; }
  Prototype* GetPrototype() const { return mPrototype; }

 private:
  Prototype* mPrototype = nullptr;
};
