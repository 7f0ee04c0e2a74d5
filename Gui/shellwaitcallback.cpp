/*
 * Waiting loops elsewhere reach the network through one function-local static object, built at the
 * first request and kept until exit.
 */
#include "Gui/shellwaitcallback.h"

#include "Game/game.h"

ShellWaitCallback::~ShellWaitCallback() = default;

void ShellWaitCallback::OnWait() {
  if (gGame == nullptr || !gGame->IsMultiplayerMode()) return;
  gGame->NetPoll();
  gGame->NetSend();
}

ShellWaitCallback& GetShellWaitCallback() {
  static ShellWaitCallback callback;
  return callback;
}
