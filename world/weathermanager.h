#pragma once
// The weather states of the world.
#include "baselib/core/singleton.h"

class WeatherManager : public Singleton<WeatherManager> {
 public:
  WeatherManager();
  ~WeatherManager() override;
};
