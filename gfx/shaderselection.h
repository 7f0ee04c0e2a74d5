#pragma once
// The effect library: the shader effects chosen for the detail level.
#include "baselib/core/singleton.h"

class ShaderSelection : public Singleton<ShaderSelection> {
 public:
  ShaderSelection();
  ~ShaderSelection() override;
};
