/*
 * Creates and deletes the binding that each editor script object owns. Copying builds a new
 * binding from the other object's class and object names, and assignment changes nothing, so every
 * destructor deletes a binding of its own.
 */
#include "Scripting/editorscript.h"

#include "Scripting/editorscriptbinding.h"

namespace ScriptApi {

EditorScript::EditorScript(const char* Class_, const char* Object_)
    : mBinding(new EditorScriptBinding(Class_ != nullptr ? Class_ : "", Object_ != nullptr ? Object_ : "")) {}

EditorScript::EditorScript(const EditorScript& other)
    : mBinding(new EditorScriptBinding(other.mBinding ? other.mBinding->GetClassName().c_str() : "",
                                       other.mBinding ? other.mBinding->GetObjectName().c_str() : "")) {}

EditorScript::~EditorScript() { delete mBinding; }

EditorScript& EditorScript::operator=(const EditorScript&) { return *this; }

}  // namespace ScriptApi
