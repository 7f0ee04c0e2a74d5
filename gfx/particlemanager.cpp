#include "gfx/particlemanager.h"

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blwstring.h"
#include "gfx/particleeffect.h"

ParticleManager::ParticleManager() = default;

ParticleManager::~ParticleManager() = default;

// Emitter files are not read yet, so no effect can be made.
ParticleEffect* ParticleManager::CreateEffect(const char*) { return nullptr; }

// An effect's template is its emitter file; the layers are not read yet.
bool ParticleManager::LoadParticleEffect(const char* name) {
  if (name == nullptr || *name == 0) return false;
  if (mTemplates.Find(BLString(name)) != nullptr) return true;
  BLFileSystem* files = BLFileSystem::GetExisting();
  if (files == nullptr || !files->Exists(BLWString::Printf(u"mod:Emitters/%s.xml", BLWString(name).c_str()))) return false;
  mTemplates.Insert(BLString(name), true);
  return true;
}

void ParticleManager::DestroyEffect(ParticleEffect* effect) { delete effect; }

void ParticleManager::Update() {}
