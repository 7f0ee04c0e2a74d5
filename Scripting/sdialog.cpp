#include "Scripting/sdialog.h"

#include "Scripting/scriptdialogregistry.h"
#include "Scripting/scriptprocess.h"
#include "Scripting/scriptscheduler.h"

namespace {

ScriptInstance* CurrentInstance() {
  Scriptscheduler* s = Scriptscheduler::GetInstance();
  ScriptProcess* p = s ? s->GetCurrentProcess() : nullptr;
  return p ? p->mInstance : nullptr;
}

}  // namespace

SDialog::SDialog() : SDialog(CurrentInstance()) {}

SDialog::SDialog(ScriptInstance* creator) : mCreator(creator) {
  if (ScriptDialogRegistry* registry = ScriptDialogRegistry::GetInstance()) {
    registry->Add(this);
    mRegistered = true;
  }
}

SDialog::~SDialog() {
  if (mRegistered && !ScriptDialogRegistry::IsDestroyed()) ScriptDialogRegistry::GetInstance()->Remove(this);
}
