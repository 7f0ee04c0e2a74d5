/*
 * Fills the hook tables through which other layers reach physics, graphics, input, picking and the
 * game screens, with small adapters defined here or functions borrowed from the interface.
 * InstallServices runs the installers in turn; the adapters do their work later, when the other
 * layers call them. Adapters that need a manager, a world or a window look it up at that moment,
 * so the tables can be filled before those objects exist. While one is missing they do nothing or
 * return a plain default such as null, false, 0 or an empty list.
 */
#include "main/services.h"

#include "Game/controlscreens.h"
#include "Game/game.h"
#include "freeplay/freeplayinstall.h"
#include "Game/screenservices.h"
#include "Gui/cvi3createserverdialog.h"
#include "Gui/cvi3loadingscreen.h"
#include "Gui/cvi3matchmaking.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/controlscreenservices.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3notice.h"
#include "Gui/frontcontroller.h"
#include "Gui/freeplayendscreens.h"
#include "Game/orderscreens.h"
#include "Gui/ingameservices.h"
#include "Gui/modslink.h"
#include "Gui/mpscreenservices.h"
#include "Gui/uiscriptdialog.h"
#include "actions/eactioncreator.h"
#include "app/graphicsservices.h"
#include "app/inputservices.h"
#include "main/moddatafilelist.h"
#include "main/modmanager.h"
#include "main/scenerouterworld.h"
#include "app/physicsservices.h"
#include "app/pickingservices.h"
#include "app/registrations/actionregistrations.h"
#include "app/vcamera.h"
#include "editor/editor.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/glhelper2d.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "gfx/postprocessormanager.h"
#include "gfx/textmanager.h"
#include "gfx/vtexturecache.h"
#include "gfx/vvideoplayer.h"
#include "input/inputmanager.h"
#include "ui/uimanager.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phentitycollision.h"
#include "physics/phworld.h"
#include "world/escene.h"

namespace {

// Physics for the engine layer. The controller is made on first use.

PHWorld* PhysicsWorld() {
  PHControl* control = PHControl::GetInstance();
  return control != nullptr ? control->GetWorld() : nullptr;
}

void ClearPhysicsWorld() {
  if (PHWorld* world = PhysicsWorld()) world->Clear();
}

void SetPhysicsWorldBounds(const float bounds[6]) {
  if (PHWorld* world = PhysicsWorld()) world->SetBounds(true, bounds);
}

// A model's collision object that the game places and never moves.
PHCollisionObject* StaticModelObject(VisBaseEntity_cl* entity) {
  // The creation function delivers through the pointer's address, so the pointer starts as null:
  // if it is still null afterwards, the entity got no collision object, and both callers stop
  // there.
  PHCollisionObject* object = nullptr;
  CreateCollisionObjectForEntity(PhysicsWorld(), entity, &object, false, false, nullptr, false);
  if (object == nullptr) return nullptr;
  object->SetStatic(true);
  object->SetGravity(false);
  return object;
}

// Nothing is returned, so the object passes to the world and the caller has no pointer to move or
// free it by.
void AddStaticModel(VisBaseEntity_cl* entity) {
  PHCollisionObject* object = StaticModelObject(entity);
  if (object == nullptr) return;
  if (PHWorld* world = PhysicsWorld()) {
    world->AddObject(object);
    // Moved once, the object is active: filed as a partner of what comes near and traced.
    object->NotifyMoved();
    object->SetTypeName(entity->GetClassTypeName());
  } else {
    // Without a world nothing would hold the new object, so it is deleted here.
    delete object;
  }
}

// Mode 0 sets collision mode 0 and turns mesh collision off, mode 2 turns mesh collision on, and
// another value such as 1 keeps what the creation set up. Unlike AddStaticModel this returns the
// object even when there is no world to add it to.
PHObject* CreateEntityObject(VisBaseEntity_cl* entity, int collisionMode) {
  PHCollisionObject* object = StaticModelObject(entity);
  if (object == nullptr) return nullptr;
  if (collisionMode == 0) {
    object->SetCollisionMode(0);
    object->SetMeshCollision(false);
  } else if (collisionMode == 2) {
    object->SetMeshCollision(true);
  }
  if (PHWorld* world = PhysicsWorld()) {
    world->AddObject(object);
    object->NotifyMoved();
  }
  object->SetTypeName(entity->GetClassTypeName());
  return object;
}

PHObject* CreateSphere(const VisVector_cl& position, float radius, int collisionMode) {
  // The world is asked for first, so that no object is made that nothing would take.
  PHWorld* world = PhysicsWorld();
  if (world == nullptr) return nullptr;
  PHCollisionObject* object = PHWorld::CreateCollisionObject();
  // The sphere is made as a capsule, with the one radius given for both middle arguments.
  object->SetCapsule(0, radius, radius, 2);
  object->SetCollisionMode(collisionMode);
  object->SetPosition(position);
  world->AddObject(object);
  // Moved once, the object is stepped with its velocity from then on.
  object->NotifyMoved();
  return object;
}

void SetObjectCollisionMode(PHObject* object, int mode) { object->SetCollisionMode(mode); }
void SetObjectPosition(PHObject* object, const VisVector_cl& position) { object->SetPosition(position, false); }
void SetObjectAngles(PHObject* object, float x, float y, float z) {
  object->SetRotation(VisMath_cl::EulerToMatrix(x, y, z));
}

void SetObjectVelocity(PHObject* object, const VisVector_cl& velocity, VisVector_cl& position) {
  // Only collision objects take a velocity here, and the kind check is what makes the cast valid.
  // The position is filled for every kind, so the caller can read where the object is from the
  // same call.
  if (object->GetKind() == PHObject::kCollisionObject) static_cast<PHCollisionObject*>(object)->SetVelocity(velocity);
  position = object->GetPosition();
}

void InstallPhysics() {
  PhysicsServices physics;
  physics.clearWorld = ClearPhysicsWorld;
  physics.setWorldBounds = SetPhysicsWorldBounds;
  physics.addStaticModel = AddStaticModel;
  physics.createEntityObject = CreateEntityObject;
  physics.createSphere = CreateSphere;
  physics.setCollisionMode = SetObjectCollisionMode;
  physics.setPosition = SetObjectPosition;
  physics.setAngles = SetObjectAngles;
  physics.setVelocity = SetObjectVelocity;
  SetPhysicsServices(physics);
}

// Graphics for the engine layer.

ParticleEffect* CreateEffect(const char* file) {
  ParticleManager* particles = ParticleManager::GetInstance();
  return particles != nullptr ? particles->CreateEffect(file) : nullptr;
}

void DestroyEffect(ParticleEffect* effect) {
  if (ParticleManager* particles = ParticleManager::GetInstance()) particles->DestroyEffect(effect);
}

void SetEffectPosition(ParticleEffect* effect, const VisVector_cl& position) { effect->SetPosition(position); }
void SetEffectOrientation(ParticleEffect* effect, const VisVector_cl& angles) { effect->SetRotation(angles); }
void StopEffect(ParticleEffect* effect) { effect->Stop(); }

void DeactivatePostProcessor() {
  // Deactivation is asked for only while a processor is active, so a call at another time has no
  // effect.
  if (PostProcessorManager* post = PostProcessorManager::GetInstance(); post != nullptr && post->IsProcessorActive())
    post->DeactivateProcessor();
}

// Each system is looked up on its own, so a missing one skips its own update and not the others.
// The post processor and the video come before the text masks and the particles.
void UpdateGraphicsFrame() {
  if (PostProcessorManager* post = PostProcessorManager::GetInstance()) post->Update();
  if (VVideoPlayer* video = VVideoPlayer::GetInstance()) video->Update();
  if (TextManager* text = TextManager::GetInstance()) text->UpdateScreenMasks();
  if (ParticleManager* particles = ParticleManager::GetInstance()) particles->Update();
}

void ReInitTextureCaches() {
  if (VTextureCache* textures = VTextureCache::GetInstance()) textures->ReInitAll();
}

void RenderPostEffect() {
  if (PostProcessorManager* post = PostProcessorManager::GetInstance()) post->PostRender();
}

void SetScreenSize2D(float width, float height) {
  if (GLHelper2D* helper = GLHelper2D::GetInstance()) helper->SetScreenSize(width, height);
}

void InstallGraphics() {
  GraphicsServices graphics;
  graphics.createEffect = CreateEffect;
  graphics.destroyEffect = DestroyEffect;
  graphics.setEffectPosition = SetEffectPosition;
  graphics.setEffectOrientation = SetEffectOrientation;
  graphics.stopEffect = StopEffect;
  graphics.deactivatePostProcessor = DeactivatePostProcessor;
  graphics.reInitTextureCaches = ReInitTextureCaches;
  graphics.updateFrame = UpdateGraphicsFrame;
  graphics.renderPostEffect = RenderPostEffect;
  graphics.setScreenSize = SetScreenSize2D;
  SetGraphicsServices(graphics);
}

// Input for the engine layer.

bool EngineKeyDown(int virtualKey) {
  InputManager* input = InputManager::GetInstance();
  return input != nullptr && input->IsKeyDown(virtualKey);
}

void SetCurrentInputContext(const BLString& name) {
  if (InputManager* input = InputManager::GetInstance()) input->SetCurrentContextName(name);
}

// A registration made while there is no input manager is dropped without a sign, so the manager
// has to exist before actions are registered.
void RegisterInputAction(const char* name, void (*handler)(float value)) {
  if (InputManager* input = InputManager::GetInstance()) input->RegisterAction(name, handler);
}

void InstallInput() {
  InputServices input;
  input.isKeyDown = EngineKeyDown;
  input.setCurrentContext = SetCurrentInputContext;
  input.registerAction = RegisterInputAction;
  SetInputServices(input);
}

// The object core's scene, the game's camera and the editor's lines for the
// picking functions.

float SceneFloorHeight(const VisVector_cl& point) {
  // Without a scene the height is 0, which a caller cannot tell from a floor at height 0.
  return gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(point) : 0.0f;
}

bool GameCamera(VisVector_cl& position, VisMatrix3x3_cl& rotation) {
  // Both a game and a scene are needed: with a scene open in the editor but no game, the answer is
  // false, and position and rotation keep their old values.
  VCamera* camera = gGame != nullptr && gScene != nullptr ? gScene->GetCamera() : nullptr;
  if (camera == nullptr) return false;
  position = camera->GetPosition();
  rotation = camera->GetRotationMatrix();
  return true;
}

void InstallPicking() {
  PickingServices picking;
  picking.floorHeight = SceneFloorHeight;
  picking.pickCamera = GameCamera;
  picking.drawLine = DrawLine3DXYZ;
  SetPickingServices(picking);
}

// The game screens for the game session.

int MainMenuScreenshot(unsigned char* buffer, int& width, int& height, int& bytesPerPixel) {
  // -1 reports that there is no main menu to draw; the buffer and the sizes are untouched then.
  return gMainMenu != nullptr ? gMainMenu->MakeThumbnail(buffer, width, height, bytesPerPixel) : -1;
}

// The saving notice: the main menu's notice box without buttons, closed by the writer.
void ShowNotice(const char* textId) { GetMainMenuNotice().Show(textId, false, true, nullptr); }
// Takes the finished text, where ShowNotice takes the id of one.
void ShowMessage(const BLWString& text) { GetMainMenuNotice().ShowText(text, true, nullptr); }
void CloseNotice() {
  CVi3Notice& notice = GetMainMenuNotice();
  if (notice.IsOpen()) notice.Close();
}

void ShowLoadingScreen(int missionIndex, int freeplayKind) {
  if (gLoadingScreen != nullptr) gLoadingScreen->ShowForMission(missionIndex, freeplayKind);
}

void SetLoadingScreenTitle(const BLWString& title, const BLWString& date) {
  if (gLoadingScreen != nullptr) gLoadingScreen->SetSaveGameInfo(title, date);
}

void CloseLoadingScreen() {
  if (gLoadingScreen != nullptr && gLoadingScreen->IsOpen()) gLoadingScreen->Close();
}

void ShowLoadingText(const char* textId) {
  if (gLoadingScreen == nullptr) return;
  // A text can arrive while no loading screen is open: one is then opened for mission -1 with
  // free-play kind 0. An open screen keeps its mission and gets only the new briefing.
  if (!gLoadingScreen->IsOpen()) gLoadingScreen->ShowForMission(-1, 0);
  gLoadingScreen->SetBriefing(BLString(textId != nullptr ? textId : ""));
}

// Only while a game exists: the editor's map loads show no loading screen.
void SetLoadingProgress(float fraction) {
  if (gGame != nullptr && gLoadingScreen != nullptr) gLoadingScreen->SetProgress(fraction);
}

bool IsLoadingScreenShown() { return gLoadingScreen != nullptr && gLoadingScreen->IsShown(); }

void DrawLoadingFrame() {
  if (UIManager* manager = UIManager::GetExisting()) manager->RenderFrame();
}

void ShowMainMenu() {
  if (gMainMenu == nullptr) return;
  // An open menu is only brought back into view; a closed one is opened as well.
  if (gMainMenu->IsOpen()) gMainMenu->Show();
  else gMainMenu->OpenAndShow();
}

void HideMainMenu() {
  if (gMainMenu != nullptr && gMainMenu->IsOpen()) gMainMenu->Close();
}

bool IsMainMenuShown() { return gMainMenu != nullptr && gMainMenu->IsShown(); }

// After "DestroyInterface" the framework and the main-menu set are gone: they come back with the
// in-game set, as at the game's start, so that the keys reach the game's actions again.
bool CreateIngameInterface() {
  // The framework has to be up before windows can be made; if its start fails, neither window set
  // is tried.
  if (!IsUserInterfaceStarted() && !InitUserInterface()) return false;
  // The result is kept while the main menu is made, so a failed in-game set does not hold the main
  // menu back. Only the in-game set decides the return value.
  const bool created = CreateIngameGui();
  // An existing main menu is kept, and without a game none is made.
  if (gMainMenu == nullptr && gGame != nullptr) CreateMainMenu();
  return created;
}

// The script dialogs of mission scripts.
UIDialog* CreateScriptDialog(const char* file) { return UIScriptDialog::Create(file); }
void DestroyScriptDialog(UIDialog* dialog) { UIScriptDialog::Destroy(dialog); }
// The end of a game: the screens forget their script dialogs; the chat window empties.
void ResetSessionWindows() {
  UIScriptDialog::ClearList();
  ClearChatWindow();
}

// The mods menu's view of the modification manager.
std::vector<GuiModEntry> ListModsForMenu() {
  // Without a manager the list is empty, and null entries in the manager's list are left out
  // rather than shown as blank ones.
  std::vector<GuiModEntry> mods;
  if (ModManager* manager = ModManager::GetInstance())
    for (auto* n = manager->GetMods().GetHead(); n != nullptr; n = n->next)
      if (const ModInfo* mod = n->value)
        mods.push_back(GuiModEntry{mod->name, mod->directory, mod->author, mod->icon, mod->comment, mod->major,
                                   mod->minor});
  return mods;
}

void ActivateMod(const BLWString& directory) {
  if (ModManager* manager = ModManager::GetInstance()) manager->SwitchTo(directory);
}

// The data checksum of the active modification for a hosted game.
int ActiveModChecksum(const char* textId) {
  // The create-server dialog and matchmaking share this function, so both get the same value for
  // the same text id. Without a file list it is 0.
  ModDataFileList* files = ModDataFileList::GetInstance();
  return files != nullptr ? files->Result(textId) : 0;
}

// The service tables are built as local values and handed over once filled. The interface's own
// fill functions run after the direct entries, so one that sets the same entry replaces it.
void InstallScreens() {
  CVi3CreateServerDialog::SetChecksumFunction(ActiveModChecksum);
  CVi3Matchmaking::Link matchmaking;
  matchmaking.checksum = ActiveModChecksum;
  CVi3Matchmaking::SetLink(matchmaking);
  GetModsLink().listMods = ListModsForMenu;
  GetModsLink().activateMod = ActivateMod;
  ScreenServices screens;
  screens.setLoadingProgress = SetLoadingProgress;
  screens.showLoadingText = ShowLoadingText;
  screens.drawLoadingFrame = DrawLoadingFrame;
  screens.createIngameInterface = CreateIngameInterface;
  screens.hideIngameGui = HideIngameGui;
  screens.resumeIngameGui = ResumeIngameGui;
  screens.isLoadingScreenShown = IsLoadingScreenShown;
  screens.showMainMenu = ShowMainMenu;
  screens.hideMainMenu = HideMainMenu;
  screens.isMainMenuShown = IsMainMenuShown;
  screens.showChatMessage = ShowChatMessage;
  screens.saveScreenshotToBuffer = MainMenuScreenshot;
  screens.showNotice = ShowNotice;
  screens.closeNotice = CloseNotice;
  screens.showMessage = ShowMessage;
  screens.showLoadingScreen = ShowLoadingScreen;
  screens.setLoadingScreenTitle = SetLoadingScreenTitle;
  screens.closeLoadingScreen = CloseLoadingScreen;
  screens.releaseMenuVideo = ::ReleaseMenuVideo;
  screens.createScriptDialog = CreateScriptDialog;
  screens.destroyScriptDialog = DestroyScriptDialog;
  screens.resetSessionWindows = ResetSessionWindows;
  FillMultiplayerScreenServices(screens);
  freeplayend::FillScreenServices(screens);
  FillIngameScreenServices(screens);
  // Comes after the last fill call, so that the table is complete when it is handed over.
  SetScreenServices(screens);
  OrderScreenServices orderScreens;
  FillIngameOrderScreenServices(orderScreens);
  SetOrderScreenServices(orderScreens);
  ControlScreenServices controls;
  FillControlScreenServices(controls);
  freeplayend::FillControlScreenServices(controls);
  // Set after both fill calls, so this entry holds whatever they write.
  controls.openChatInput = OpenChatInput;
  SetControlScreenServices(controls);
  // The base window opens its map page by default while a free-play controller exists.
  CVi3BaseWindow::SetFreeplayControllerQuery(FreeplayControllerExists);
}

// The action library for the action-class registration.

unsigned char RegisterActionClass(const char* className) { return EActionRegisterClass(className); }

}  // namespace

// RunProgram calls this before RegisterAll, since the registrar for action classes has to be in
// place when the registrations run. The managers behind the adapters need not exist yet.
void InstallServices() {
  InstallPhysics();
  InstallGraphics();
  InstallInput();
  InstallPicking();
  InstallScreens();
  SetActionClassRegistrar(RegisterActionClass);
  InstallRouterWorld();
}
