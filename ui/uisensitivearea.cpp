#include "ui/uisensitivearea.h"

namespace {
UISensitiveArea sGlobalArea;
}  // namespace

UISensitiveArea::UISensitiveArea() = default;

UISensitiveArea::~UISensitiveArea() = default;

UISensitiveArea& GetGlobalSensitiveArea() { return sGlobalArea; }
