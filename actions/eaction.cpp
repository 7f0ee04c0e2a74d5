#include "actions/eaction.h"

namespace {
int sLastId = 0;
}  // namespace

EAction::EAction() : mId(++sLastId) {}

EAction::~EAction() = default;
