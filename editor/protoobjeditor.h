#pragma once
// ProtoObjEditor: the object editor of one prototype ("proto_obj.xml"), opened by the prototype
// list dialog. This is the least it needs here: it holds the prototype it shows, its window and
// the command editor it opens.
#include <memory>

#include "editor/commandeditor.h"
#include "baselib/strings/blwstring.h"
#include "editor/editortool.h"

class Prototype;

class ProtoObjEditor : public EditorTool {
 public:
  ProtoObjEditor();

  void SetPrototype(Prototype* prototype) { mPrototype = prototype; }
  Prototype* GetPrototype() const { return mPrototype; }
  CommandEditor* GetCommandEditor() const { return mCommandEditor.get(); }
  // The file in the user's text editor (TextEditorStart); false for a missing file.
  static bool OpenInTextEditor(const BLWString& url);

 private:
  Prototype* mPrototype = nullptr;
  std::unique_ptr<CommandEditor> mCommandEditor;
};
