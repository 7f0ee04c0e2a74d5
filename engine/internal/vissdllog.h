#pragma once
// The window library's own messages: SDL's log output goes to the platform
// layer's library log instead of the terminal. Called before every start of
// one of its subsystems.
void VisRouteSdlLog();
