/*
 * Connects the input console commands to the input manager. Install puts each handler of kCommands
 * into the command manager's slot of that name, and Uninstall empties the same slots. A handler
 * splits its argument text into words, checks their number and passes them to the manager; its
 * result tells the console whether the command succeeded.
 */
#include "input/inputcommands.h"

#include <cstdlib>

#include "baselib/commands/commandargs.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "input/inputmanager.h"

namespace inputcommands {

namespace {

struct Entry {
  const char* name;
  ConsoleCommand::Handler handler;
};

// Install and Uninstall both walk this table, so a command added here is also removed at the end.
constexpr Entry kCommands[] = {
    {"bind", Bind},       {"unbind", Unbind},     {"invertcontrol", InvertControl}, {"invertaction", InvertAction},
    {"devices", Devices}, {"controls", Controls},
};

// Any word that does not equal "on" means off, "1" and "true" included.
bool IsOn(const BLString& word) { return word == "on"; }

}  // namespace

void Install() {
  CommandManager* commands = CommandManager::GetInstance();
  for (const Entry& e : kCommands) commands->SetHandler(e.name, e.handler);
}

void Uninstall() {
  CommandManager* commands = CommandManager::GetInstance();
  for (const Entry& e : kCommands) commands->SetHandler(e.name, nullptr);
}

// The action comes first and the controls follow, while the manager takes the control first: "jump
// Keyboard0.A Mouse0.Button0" gives Bind("Keyboard0.A", "jump"), then Bind("Mouse0.Button0",
// "jump"). No words at all lists the bindings.
bool Bind(const BLString& args) {
  InputManager* input = InputManager::GetInstance();
  const CommandArgs a(args.Text());
  if (a.GetCount() == 0) {
    input->ListBindings();
    return true;
  }
  if (a.GetCount() == 1) {
    ConPrintf("Usage: bind <action> <control> [more controls]\n");
    return false;
  }
  // One control that fails does not stop the rest; it only turns the final result to false.
  bool ok = true;
  for (int i = 1; i < a.GetCount(); ++i) {
    if (input->Bind(a.GetArg(i).Text(), a.GetArg(0).Text())) {
      if (Console::IsDebugEnabled())
        Console::GetCurrent()->LogOnly("Action %s bound to %s\n", a.GetArg(0).Text(), a.GetArg(i).Text());
    } else {
      LogPrintf("?Could not bind action %s to %s\n", a.GetArg(0).Text(), a.GetArg(i).Text());
      ok = false;
    }
  }
  return ok;
}

// Takes controls, not actions, and tries each one even after a failure. Without words it lists the
// bindings, as Bind does.
bool Unbind(const BLString& args) {
  InputManager* input = InputManager::GetInstance();
  const CommandArgs a(args.Text());
  if (a.GetCount() == 0) {
    input->ListBindings();
    return true;
  }
  bool ok = true;
  for (int i = 0; i < a.GetCount(); ++i) {
    if (input->UnBind(a.GetArg(i).Text()))
      ConPrintf("%s unbound\n", a.GetArg(i).Text());
    else
      ok = false;
  }
  return ok;
}

bool InvertControl(const BLString& args) {
  const CommandArgs a(args.Text());
  if (a.GetCount() != 2 && a.GetCount() != 3) {
    ConPrintf("?Usage: invertcontrol [context] <control> <on|off>");
    return false;
  }
  // The optional context shifts the other words by one: with three words the control is word 1 and
  // the state word 2, with two they are words 0 and 1 and the context is empty.
  const bool withContext = a.GetCount() == 3;
  const BLString context = withContext ? a.GetArg(0) : BLString("");
  InputManager* input = InputManager::GetInstance();
  InputControl* control = input->FindControl(a.GetArg(withContext ? 1 : 0).Text());
  if (control != nullptr) input->SetInverted(control, context.Text(), IsOn(a.GetArg(withContext ? 2 : 1)));
  return true;
}

// Reads its words like InvertControl, but passes the action's name on without looking up a
// control.
bool InvertAction(const BLString& args) {
  const CommandArgs a(args.Text());
  if (a.GetCount() != 2 && a.GetCount() != 3) {
    ConPrintf("?Usage: invertaction [context] <action> <on|off>");
    return false;
  }
  const bool withContext = a.GetCount() == 3;
  const BLString context = withContext ? a.GetArg(0) : BLString("");
  InputManager::GetInstance()->SetActionInverted(context.Text(), a.GetArg(withContext ? 1 : 0).Text(),
                                                 IsOn(a.GetArg(withContext ? 2 : 1)));
  return true;
}

bool Devices(const BLString&) {
  InputManager::GetInstance()->ListDevices();
  return true;
}

bool Controls(const BLString& args) {
  const CommandArgs a(args.Text());
  if (a.GetCount() == 0) {
    ConPrintf("Usage: controls <device>\n");
    return false;
  }
  // std::atoi gives 0 for a word that is not a number, so such a word asks for device 0.
  const int id = std::atoi(a.GetArg(0).Text());
  InputDevice* device = InputManager::GetInstance()->GetDevice(id);
  if (device == nullptr) {
    ConPrintf("?Unknown device %i\n", id);
    return false;
  }
  ConPrintf("Controls available on device \"%s\":\n", device->GetName().Text());
  for (auto* n = device->GetControls().First(); n != nullptr; n = device->GetControls().Next(n))
    ConPrintf("%s:\t\"%s\"\n", n->value->GetSerialName().Text(), n->value->GetObjectName().Text());
  return true;
}

}  // namespace inputcommands
