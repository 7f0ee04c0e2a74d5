#pragma once
// The engine's global services and entry points (namespace Vision). Each service's class has
// its own header; engine/core/vision.h includes them all.

class IVisApp_cl;
class VisCamera_cl;
class VisCollisionToolkit_cl;
class VisDraw2D_cl;
class VisError_cl;
class VisFile_cl;
class VisGame_cl;
class VisHeightField_cl;
class VisMath_cl;
class VisMessage_cl;
class VisPhysics_cl;
class VisProfiling_cl;
class VisRenderer_cl;
class VisRenderLoopHelper_cl;
class VisResourceSystem_cl;
class VisShaders_cl;
class VisTextureManager_cl;
class VisTimer_cl;
class VisVideo_cl;
class VisWorld_cl;
class VModule;
class VTypeManager;
struct VisConfig3_t;

namespace Vision {
extern VisGame_cl Game;
extern VisMath_cl Math;
extern VisRenderer_cl Renderer;
extern VisCamera_cl Camera;
extern VisWorld_cl World;
extern VisHeightField_cl HeightField;
extern VisVideo_cl Video;
extern VisError_cl Error;
extern VisFile_cl File;
extern VisShaders_cl Shaders;
extern VisTextureManager_cl TextureManager;
extern VisCollisionToolkit_cl CollisionToolkit;
extern VisTimer_cl Timer;
extern VisProfiling_cl Profiling;
extern VisMessage_cl Message;
extern VisPhysics_cl Physics;
extern VisResourceSystem_cl ResourceSystem;
extern VisRenderLoopHelper_cl RenderLoopHelper;
extern VisDraw2D_cl Draw2D;

// Starts the engine with a start-up record (null: the defaults). False for a record of another
// version or size. The backend is chosen here: the window backend when a display exists, the
// null backend otherwise; KV4_VIDEO=null|window overrides.
bool Init(const VisConfig3_t* config = nullptr);
void DeInit();
bool IsInitialized();
// "null" or "window" (the backend Init chose).
const char* GetBackendName();

// Loads a world file (".v3d" is appended to a name without extension). The old world and every
// entity go first; on failure there is no world (GetContainerEntity is null).
bool LoadWorld(const char* fileName);
void UnloadWorld();

void AddPluginDirectory(const char* path);
VTypeManager* GetTypeManager();
// The module of the engine's own types.
VModule* GetEngineModule();

void SetApplication(IVisApp_cl* app);
IVisApp_cl* GetApplication();

// Draws the visible screen masks and the frame's 2-D overlays.
void RenderScreenMasks();
// Work before rendering (camera follow-up, shader callbacks).
void UpdateInternalStatusPreRender();
void UpdateProfiling();
}  // namespace Vision
