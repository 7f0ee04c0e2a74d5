#include "Gui/cvi3notice.h"

CVi3Notice::CVi3Notice() = default;

CVi3Notice::~CVi3Notice() = default;

void CVi3Notice::Show(const char*, int) { mShown = true; }

void CVi3Notice::Close() { mShown = false; }
