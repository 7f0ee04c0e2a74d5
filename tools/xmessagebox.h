#pragma once
// XMessageBox: the tool windows' message box. Without tool windows to show
// it in, the caption and the text go to the log and the console as an error
// line, and the box answers as if its first button was pressed.
class XControl;

// The answer of a box whose first button was pressed.
constexpr int kXMessageBoxFirstButton = 1;

int XMessageBox(XControl* parent, const char* text, const char* caption, unsigned flags);
