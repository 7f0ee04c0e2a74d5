#pragma once
// The game-screen front controller: starts and ends the game screens.
class GameScreens {
 public:
  // Starts the game screens: the user-interface manager and the game's
  // element classes.
  static void Initialize();
  // Ends the end screen, the main menu and the in-game interface.
  static void Shutdown();
  // Creates the in-game interface; logs "Unable to initialize IngameGui" and
  // answers false on failure.
  static bool CreateIngameGui();
  static void HideUI();
  static void ShowUI();
  static bool IsInitialized();
  static bool IsUIHidden();
};
