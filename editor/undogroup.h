#pragma once
// UndoGroup: a compound command. Its parts undo from the last to the first and redo from the
// first to the last; its size is the sum of theirs. It owns its parts.
#include <memory>
#include <vector>

#include "world/undocommand.h"

class UndoGroup : public UndoCommand {
 public:
  explicit UndoGroup(const BLString& name) : UndoCommand(name) {}
  ~UndoGroup() override;

  bool Undo() override;
  bool Redo() override;
  int GetSize() const override;

  // Ownership of the part passes to the group; null is ignored.
  void AddPart(UndoCommand* command);
  // Drops (and deletes) the parts whose target is the object.
  void PurgeParts(const void* target);
  int GetPartCount() const { return int(mParts.size()); }
  UndoCommand* GetPart(int index) const;

 private:
  std::vector<std::unique_ptr<UndoCommand>> mParts;
};
