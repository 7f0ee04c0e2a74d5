#include "app/registrations/registerall.h"

#include "app/registrations/baseregistrations.h"

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  // Areas in order; within an area, the variables before the commands.
  RegisterBaseVariables();
  RegisterBaseCommands();
}
