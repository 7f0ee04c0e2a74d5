#include "world/weathermanager.h"

WeatherManager::WeatherManager() = default;

WeatherManager::~WeatherManager() = default;
