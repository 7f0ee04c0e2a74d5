/*
 * Runs the registration functions of all the included areas in one sequence behind a run-once
 * flag.
 */
#include "app/registrations/registerall.h"

#include "app/registrations/actionregistrations.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "app/registrations/serviceregistrations.h"
#include "app/registrations/worldregistrations.h"

void RegisterAll() {
  static bool done = false;
  if (done) return;
  // Set before the work, so that a call made from within a registration returns at once and does
  // not start the sequence again. The flag is a plain bool, so the first call must not overlap
  // with another thread's.
  done = true;
  // Areas in order; within an area, the variables before the commands.
  RegisterBaseVariables();
  RegisterBaseCommands();
  RegisterAppVariables();
  RegisterAppCommands();
  RegisterEngineVariables();
  RegisterEngineCommands();
  RegisterRenderVariables();
  RegisterRenderCommands();
  RegisterWorldVariables();
  RegisterWorldCommands();
  RegisterGameVariables();
  RegisterGameCommands();
  // The action area also registers classes, ahead of its variables and commands.
  RegisterActionClasses();
  RegisterActionVariables();
  RegisterActionCommands();
  RegisterServiceVariables();
  RegisterServiceCommands();
}
