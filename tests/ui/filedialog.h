#pragma once
// A dialog whose layout is a file named at its making (the benchmarks' stand-in for the screens'
// own dialog classes).
#include <string>
#include <utility>

#include "ui/uidialog.h"

class FileDialog : public UIDialog {
 public:
  explicit FileDialog(std::string file) : mFile(std::move(file)) {}
  bool LoadLayout() override { return LoadFromFile(mFile.c_str()); }

 private:
  std::string mFile;
};
