#include "Game/eawardlist.h"

EAwardList::EAwardList() = default;

EAwardList::~EAwardList() = default;

// No award definitions are read yet.
void EAwardList::Reload() {}
void EAwardList::ClearEarned() {}
