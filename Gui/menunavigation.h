#pragma once
// The keys of the interface's navigation actions: the next and previous control in tab order
// and a click on the focused one, bound in the game's input context to keys the game's own
// table leaves free. A key the player has bound already keeps its binding.

struct MenuNavigationKey {
  const char* control;
  const char* action;
};

// The three keys, in the order next, click, previous.
const MenuNavigationKey* GetMenuNavigationKeys(int& count);
// Registers the navigation actions and binds each free key. The game's key table clears the
// bindings whenever it is set up, so the menus call this when they open.
void BindMenuNavigation();
