#pragma once
// The table of action classes: every action class's creator in registration
// order. A class id is the creator's 1-based position; 0 stands for no class.
// Ids are one byte wide, so at most 255 classes fit.
#include "baselib/containers/blringbuffer.h"
#include "baselib/core/singleton.h"

class ClassCreator;

class EActionClassTable : public Singleton<EActionClassTable> {
 public:
  static constexpr int kMaxClasses = 255;

  EActionClassTable();
  ~EActionClassTable() override;

  // Appends the creator and returns its id (the count before the call plus
  // one). 0 for a null creator or a full table; nothing is added then.
  unsigned char Add(ClassCreator* creator);
  // The id of the first creator whose class name equals the name, ignoring
  // case; 0 when none does.
  unsigned char Find(const char* className) const;

  int GetCount() const { return mCreators.GetCount(); }
  // The creator of a class id; null for 0 or an id beyond the table.
  ClassCreator* GetCreator(unsigned char classId) const;

 private:
  BLRingBuffer<ClassCreator*> mCreators;  // not owned
};
