#include "editor/protoobjeditor.h"

#include "editor/texteditorstart.h"

ProtoObjEditor::ProtoObjEditor()
    : EditorTool("proto_obj.xml", "Object editor", 0), mCommandEditor(std::make_unique<CommandEditor>()) {}

bool ProtoObjEditor::OpenInTextEditor(const BLWString& url) { return TextEditorStart::Open(url); }
