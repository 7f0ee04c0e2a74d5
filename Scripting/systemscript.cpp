/*
 * Each object creates its own ScriptBinding in the constructors and deletes it in the destructor,
 * so assignment must leave the pointer alone.
 */
#include "Scripting/systemscript.h"

#include "Scripting/scriptbinding.h"

namespace ScriptApi {

SystemScript::SystemScript(const char* Class_, const char* Object_)
    : mBinding(new ScriptBinding(SBK_SYSTEM, Class_, Object_)) {}

// Only the class and object names are taken over from the source.
SystemScript::SystemScript(const SystemScript& other)
    : mBinding(new ScriptBinding(SBK_SYSTEM, other.mBinding ? other.mBinding->GetClassName().c_str() : "",
                                 other.mBinding ? other.mBinding->GetObjectName().c_str() : "")) {}

SystemScript::~SystemScript() { delete mBinding; }

SystemScript& SystemScript::operator=(const SystemScript&) { return *this; }

}  // namespace ScriptApi
