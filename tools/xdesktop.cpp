#include "tools/xdesktop.h"

XDesktop::XDesktop() = default;

XDesktop::~XDesktop() = default;
