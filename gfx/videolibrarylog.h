#pragma once
// The video library's own messages: FFmpeg's log lines (up to its log level)
// go to the platform layer's library log instead of the terminal. Called
// before every use of the library; installs the callback once.
void RouteVideoLibraryLog();
