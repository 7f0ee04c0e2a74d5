#include "world/eactor.h"

EActor::EActor() : mName(u"Unnamed"), mNarrowName("") {}

EActor::~EActor() = default;

void EActor::SetName(const BLWString& name) {
  mName = name;
  mNameChanged = true;
}

const BLString& EActor::GetName() {
  mNarrowName = BLString(mName.Text());
  return mNarrowName;
}
