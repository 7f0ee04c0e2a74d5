#pragma once
// PostProcessorManager: the three post processors by name, at most one active, driven from the
// frame once before the scene is rendered and once after. The console command "postprocessor"
// lists, switches and tunes them.
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"

class VPostProcessor;

class PostProcessorManager : public Singleton<PostProcessorManager> {
 public:
  // Registers PerceptionCore, MotionBlur and Nightvision.
  PostProcessorManager();
  ~PostProcessorManager() override;

  void RegisterProcessor(VPostProcessor* processor);
  void UnregisterProcessor(VPostProcessor* processor);
  void UnregisterByName(const BLString& name);
  bool ActivateProcessor(const BLString& name);
  void DeactivateProcessor();
  bool IsProcessorActive() const { return mActive != nullptr; }
  VPostProcessor* GetActiveProcessor() const { return mActive; }
  VPostProcessor* FindProcessor(const BLString& name) const;
  // OnUpdate of the active processor (before the scene pass) and OnPostRender (after it).
  void Update();
  void PostRender();
  bool ListProcessors() const;
  int GetProcessorCount() const { return mProcessors.GetCount(); }

  static bool Command(const BLString& args);

 private:
  maptree<BLString, VPostProcessor*> mProcessors;
  VPostProcessor* mActive = nullptr;
};
