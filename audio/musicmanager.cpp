#include "audio/musicmanager.h"

MusicManager::MusicManager() = default;

MusicManager::~MusicManager() = default;
