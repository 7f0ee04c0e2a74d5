/*
 * Joins opening and showing a page in one overridable call.
 */
#include "Gui/uigamepage.h"

void UIGamePage::OpenAndShow() {
  Open(nullptr);
  Show();
}
