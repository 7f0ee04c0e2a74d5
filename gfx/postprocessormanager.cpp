/*
 * Keeps the post processors in a map by name, owns them and lets at most one run at a time.
 * ActivateProcessor takes a processor through OnLoad and OnActivate, and DeactivateProcessor takes
 * it back through OnDeactivate and OnUnload. mActive ties the parts together: Update and
 * PostRender forward to it and do nothing while it is null. Command turns a console line into
 * calls on these methods or on the active processor.
 */
#include "gfx/postprocessormanager.h"

#include <vector>

#include "baselib/commands/commandargs.h"
#include "baselib/console/console.h"
#include "gfx/postprocessors.h"

namespace {

void Usage() {
  ConPrintf("usage: postprocessor [command] [arg1] [arg2] ...");
  ConPrintf(" type 'postprocessor help' for more help");
}

// Strips one pair of enclosing quotes. The length test keeps a lone quote character whole, since
// it would otherwise count as both the first and the last character.
BLString Unquoted(const BLString& s) {
  if (s.Length() >= 2 && s[0] == '"' && s[s.Length() - 1] == '"') return s.Mid(1, s.Length() - 2);
  return s;
}

}  // namespace

PostProcessorManager::PostProcessorManager() {
  RegisterProcessor(new VPPPerceptionCore());
  RegisterProcessor(new MotionBlur());
  RegisterProcessor(new VPPNightvision());
}

PostProcessorManager::~PostProcessorManager() {
  // mActive is shut down and cleared first, so UnregisterProcessor below finds nothing active and
  // only removes and deletes.
  if (mActive != nullptr) {
    mActive->OnDeactivate();
    mActive->OnUnload();
    mActive->SetActive(false);
    mActive = nullptr;
  }
  std::vector<VPostProcessor*> all;
  mProcessors.Lock(true);
  // The pointers are copied out first because UnregisterProcessor removes the node it finds, and a
  // walk over the map would still need that node for Next(n).
  for (auto* n = mProcessors.First(); n != nullptr; n = mProcessors.Next(n)) all.push_back(n->value);
  for (VPostProcessor* p : all) UnregisterProcessor(p);
  mProcessors.Lock(false);
  mProcessors.Clear();
}

// Takes ownership even when it refuses: a processor whose name is taken is deleted here, so the
// caller must not go on using its pointer.
void PostProcessorManager::RegisterProcessor(VPostProcessor* processor) {
  if (processor == nullptr) return;
  if (mProcessors.Find(processor->GetName()) != nullptr) {
    LogPrintf("?PostProcessorManager::RegisterProcessor(): Processor '%s' already registered", processor->GetName().Text());
    delete processor;
    return;
  }
  mProcessors.Insert(processor->GetName(), processor);
  processor->Initialize();
}

void PostProcessorManager::UnregisterProcessor(VPostProcessor* processor) {
  if (processor == nullptr) return;
  auto* n = mProcessors.Find(processor->GetName());
  // Both name and pointer must match, so another object that merely shares a registered name is
  // refused and not deleted.
  if (n == nullptr || n->value != processor) {
    LogPrintf("?PostProcessorManager::UnregisterProcessor(): Unknown processor '%s'", processor->GetName().Text());
    return;
  }
  // Must come before the delete: the shutdown hooks run on the object, and mActive would otherwise
  // go on pointing at it.
  if (mActive == processor) DeactivateProcessor();
  mProcessors.RemoveAt(n);
  delete processor;
}

void PostProcessorManager::UnregisterByName(const BLString& name) {
  if (VPostProcessor* p = FindProcessor(name)) UnregisterProcessor(p);
}

VPostProcessor* PostProcessorManager::FindProcessor(const BLString& name) const {
  auto* n = mProcessors.Find(name);
  return n != nullptr ? n->value : nullptr;
}

bool PostProcessorManager::ActivateProcessor(const BLString& name) {
  VPostProcessor* p = FindProcessor(name);
  if (p == nullptr) {
    LogPrintf("?PostProcessorManager::ActivateProcessor(): unknown processor '%s'", name.Text());
    return false;
  }
  // Asking for the running processor again counts as success but does not reload it; variables
  // that are read only in OnLoad need a deactivation first.
  if (p == mActive) {
    LogPrintf("!PostProcessorManager::ActivateProcessor(): processor '%s' already active", name.Text());
    return true;
  }
  // The old processor goes before the new one loads, so when OnLoad fails none is active and the
  // previous one is not brought back. OnUnload still runs in that case, to return what a partial
  // OnLoad had already obtained.
  if (mActive != nullptr) DeactivateProcessor();
  if (!p->OnLoad()) {
    p->OnUnload();
    return false;
  }
  p->OnActivate();
  p->SetActive(true);
  mActive = p;
  return true;
}

void PostProcessorManager::DeactivateProcessor() {
  if (mActive == nullptr) {
    LogPrintf("!PostProcessorManager::DeactivateProcessor(): no active processor");
    return;
  }
  VPostProcessor* p = mActive;
  p->OnDeactivate();
  p->OnUnload();
  p->SetActive(false);
  mActive = nullptr;
}

void PostProcessorManager::Update() {
  if (mActive != nullptr) mActive->OnUpdate();
}

void PostProcessorManager::PostRender() {
  if (mActive != nullptr) mActive->OnPostRender();
}

bool PostProcessorManager::ListProcessors() const {
  ConPrintf("postprocessor: available processors");
  for (auto* n = mProcessors.First(); n != nullptr; n = mProcessors.Next(n))
    ConPrintf(n->value == mActive ? " + %s" : " - %s", n->value->GetName().Text());
  return true;
}

bool PostProcessorManager::Command(const BLString& args) {
  PostProcessorManager* m = GetInstance();
  CommandArgs a(args.Text());
  const int n = a.GetCount();
  if (n == 0) {
    Usage();
    return false;
  }
  // Only the subcommand is lowercased; names, variables and values keep the case in which they
  // were typed.
  BLString sub = Unquoted(a.GetArg(0));
  sub.ToLower();
  if (sub == "help") {
    ConPrintf("usage: postprocessor [command] [arg1] [arg2] ...");
    ConPrintf("the following commands are available:");
    ConPrintf("   help            = prints command list");
    ConPrintf("   list            = lists available processors");
    ConPrintf("   activate [name] = activate processor [name]");
    ConPrintf("   deactivate      = deactivates the current active processor");
    ConPrintf("   set [var] [val] = set the variable [var] of the active");
    ConPrintf("                     processor to [val]. if no arguments given");
    ConPrintf("                     it prints the active processors configuration");
    return true;
  }
  if (sub == "list") return m->ListProcessors();
  if (sub == "activate") {
    if (n != 2) {
      ConPrintf("postprocessor: bad argument count");
      Usage();
      return false;
    }
    const BLString name = Unquoted(a.GetArg(1));
    ConPrintf("postprocessor: activating processor '%s'", name.Text());
    return m->ActivateProcessor(name);
  }
  if (sub == "deactivate") {
    ConPrintf("postprocessor: deactivating active processor");
    m->DeactivateProcessor();
    return true;
  }
  if (sub == "set") {
    // The count includes "set" itself: alone it prints the configuration, "set alpha 0.5" makes 3
    // and assigns, and a count of 2 is refused.
    if (n == 1) {
      if (m->mActive == nullptr) {
        ConPrintf("?postprocessor: no active processor");
        return false;
      }
      return m->mActive->PrintConfiguration();
    }
    if (n != 3) {
      ConPrintf("?postprocessor: bad argument count");
      Usage();
      return false;
    }
    if (m->mActive == nullptr) {
      ConPrintf("?postprocessor: no active processor");
      return false;
    }
    const BLString variable = Unquoted(a.GetArg(1)), value = Unquoted(a.GetArg(2));
    if (!m->mActive->HasVariable(variable)) {
      ConPrintf("?postprocessor: unknown variable '%s'", variable.Text());
      return false;
    }
    ConPrintf("postprocessor: setting variable '%s' of processor '%s' to '%s'", variable.Text(),
              m->mActive->GetName().Text(), value.Text());
    m->mActive->SetVariable(variable, value);
    return true;
  }
  ConPrintf("?postprocessor: unknown command '%s'", Unquoted(a.GetArg(0)).Text());
  Usage();
  return false;
}
