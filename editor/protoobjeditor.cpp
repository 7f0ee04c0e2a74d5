#include "editor/protoobjeditor.h"

ProtoObjEditor::ProtoObjEditor()
    : EditorTool("proto_obj.xml", "Object editor", 0), mCommandEditor(std::make_unique<CommandEditor>()) {}
