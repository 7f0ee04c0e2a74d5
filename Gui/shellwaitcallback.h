#pragma once
// Called at every waiting step while the program waits for the shell or for
// its minimised window: keeps a multiplayer session going meanwhile.
class ShellWaitCallback {
 public:
  virtual ~ShellWaitCallback();
  // While the game is in a multiplayer mode, runs its network receive and
  // then its network send; otherwise nothing.
  virtual void OnWait();
};

// The game screens' callback object.
ShellWaitCallback& GetShellWaitCallback();
