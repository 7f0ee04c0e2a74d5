#pragma once
// Start-up registration of configuration variables and console commands.
//
// Each area keeps its registrations in plain tables, one X-macro file per
// kind, the single place where a variable's name, type, default, flags and
// change handler and a command's name and handler are written:
//
//   area.vars.def:      KV4_CVAR(s_debug, Bool, false, CVF_SAVED, nullptr)
//                       KV4_CVAR_SECRET(net_key, String, "...", CVF_SAVED, nullptr)
//   area.commands.def:  KV4_COMMAND(echo, CommandManager::EchoCommand)
//                       KV4_COMMAND_SLOT(run)
//
// Types: Bool, Int, Float, String (UTF-8) and WString (UTF-16, u"..." texts).
// A variable's handler is a ConfigVar::ChangeHandler or nullptr; a handler
// that belongs to an area not built yet is left nullptr and filled later by
// its owner with ConfigVar::SetChangeHandler (an empty slot accepts every
// change). A command whose handler lives elsewhere is a KV4_COMMAND_SLOT,
// filled by its owner with CommandManager::SetHandler.
//
// The area's header declares one typed accessor per variable, in namespace
// cvar, for the code that reads it:
//
//   namespace cvar {
//   #define KV4_CVAR KV4_CVAR_DECLARE
//   #define KV4_CVAR_SECRET KV4_CVAR_DECLARE
//   #include "app/registrations/area.vars.def"
//   #undef KV4_CVAR
//   #undef KV4_CVAR_SECRET
//   }
//   void RegisterAreaVariables();
//   void RegisterAreaCommands();
//
// and its source file defines them (KV4_CVAR_DEFINE, KV4_CVAR_DEFINE_SECRET)
// and one registration function per table, which builds every entry in table
// order (KV4_CVAR_REGISTER, KV4_COMMAND_REGISTER, KV4_COMMAND_SLOT_REGISTER).
// Registries are reached through their accessors, and every object is a
// function-local static, so nothing depends on the order of static
// initialisation across files. The program and the tests call one entry,
// RegisterAll, before anything else; it runs the areas' registration
// functions once, in a fixed order.
//
// Rules kept by the mechanism: a variable gets its default before its handler
// is attached (the handler never sees the default); the first registration of
// a variable name wins; the last registration of a command name wins.
#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvar.h"
#include "baselib/commands/consolecommand.h"

using KV4CVarType_Bool = bool;
using KV4CVarType_Int = int;
using KV4CVarType_Float = float;
using KV4CVarType_String = const char*;
using KV4CVarType_WString = const char16_t*;

#define KV4_CVAR_DECLARE(name, type, value, flags, handler) ConfigVar& name();

#define KV4_CVAR_DEFINE(name, type, value, flags, handler)                                   \
  ConfigVar& name() {                                                                        \
    static ConfigVar var(#name, static_cast<KV4CVarType_##type>(value), (flags), (handler)); \
    return var;                                                                              \
  }

#define KV4_CVAR_DEFINE_SECRET(name, type, value, flags, handler)                            \
  ConfigVar& name() {                                                                        \
    static ConfigVar var(#name, static_cast<KV4CVarType_##type>(value), (flags), (handler)); \
    static const bool secret = (var.SetSecret(true), true);                                  \
    (void)secret;                                                                            \
    return var;                                                                              \
  }

// Inside a registration function: builds the variable in table order.
#define KV4_CVAR_REGISTER(name, type, value, flags, handler) name();

// Inside a registration function: builds and registers the command.
#define KV4_COMMAND_REGISTER(name, handler)                 \
  {                                                         \
    static ConsoleCommand command(#name, (handler));        \
    (void)command;                                          \
  }
#define KV4_COMMAND_SLOT_REGISTER(name) KV4_COMMAND_REGISTER(name, nullptr)
