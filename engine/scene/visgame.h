#pragma once
// The engine's scene services: entity creation and removal, the entity and light tables, the
// world's container entity, one-frame debug drawing and screen projection.

#include <string>
#include <vector>

#include "engine/math/visboundingbox.h"
#include "engine/math/vcolorref.h"
#include "engine/math/vismatrix3x3.h"

class VisBaseEntity_cl;
class VisLightSource_cl;
class VType;

class VisGame_cl {
 public:
  // The type of a class name (case-insensitive), or null.
  VType* GetClassID(const char* className) const;
  // Creates an entity of the class (which must derive from VisBaseEntity_cl) at pos, loads its
  // model (when a file is given), applies the parameter text and runs InitFunction. Null (with
  // a message) when the class is unknown or the model cannot be loaded. A class name that no
  // type carries may name a plug-in class (PluginManager_AddPlugin) whose factory makes an
  // object derived from VisBaseEntity_cl.
  VisBaseEntity_cl* CreateEntity(const char* className, const VisVector_cl& pos, VisBaseEntity_cl* parent = nullptr,
                                 const char* modelFile = nullptr, const char* parameters = nullptr);
  VisBaseEntity_cl* CreateEntity(VType* classId, const VisVector_cl& pos, VisBaseEntity_cl* parent = nullptr,
                                 const char* modelFile = nullptr, const char* parameters = nullptr);
  // Runs DeInitFunction and deletes the entity (at the end of the running pass when called from
  // an entity callback). Cameras attached to it are detached.
  void RemoveEntity(VisBaseEntity_cl* entity);
  // Also lets the model go when nothing else uses it (flags: unused).
  void RemoveEntityAndFreeModel(VisBaseEntity_cl* entity, int flags = 0);
  void RemoveAllEntities();

  // Entity table: slots in creation order; a removed entity leaves its slot empty (null) until
  // a new entity takes it.
  int GetEntityCount() const;
  VisBaseEntity_cl* GetEntity(int slot) const;
  int CountEntities() const;  // non-empty slots
  // The world's container entity (parent of placed entities); null without a world.
  VisBaseEntity_cl* GetContainerEntity() const;

  VisLightSource_cl* CreateLight(const VisVector_cl& pos, int type, float radius);
  void RemoveLight(VisLightSource_cl* light);
  int GetLightSourceCount() const;
  VisLightSource_cl* GetLightSource(int index) const;

  // Engine passes over the entities.
  void HandleAllAnimations(float dt);
  void RunThinkFunctions();  // pre-think of every entity, then think
  void RunCleanupPass();     // deletes entities removed during a pass

  // One-frame debug drawing (shown by the next rendered frame, then forgotten).
  void DrawSingleLine(const VisVector_cl& a, const VisVector_cl& b, const VColorRef& color, float width = 1.0f);
  void DrawSingleLine2D(float x1, float y1, float x2, float y2, const VColorRef& color, float width = 1.0f);
  void DrawBoundingBox(const VisBoundingBox_cl& box, const VColorRef& color, float width = 1.0f);
  void DrawOrientedBoundingBox(const VisBoundingBox_cl& localBox, const VisMatrix3x3_cl& rot, const VisVector_cl& pos,
                               const VColorRef& color, float width = 1.0f);
  // A text centred at a world point, in the message colour (see VisMessage_cl).
  void DrawMessage3D(const char* text, const VisVector_cl& pos, int fontSize = 1);

  // World point -> pixel on the screen through the main render context. False when the point
  // is not in front of the camera (x and y are then unchanged); a point in front but outside
  // the screen still gets its coordinates.
  bool Project2D(const VisVector_cl& pos, float& x, float& y) const;
  // Reads the screen rectangle of the frame being drawn (before it is shown) as 3 bytes per pixel
  // (RGB), rows from the bottom. False without a window and between a frame's Present and the
  // next frame's drawing.
  bool WriteScreenToBuffer(int x, int y, int width, int height, unsigned char* rgb) const;
  // Names and ids of the world's surfaces. With null buffers only the count; otherwise each
  // names[i] receives up to bufferSize - 1 characters.
  int GetWorldSurfaceNameList(char** names, int bufferSize, int* ids) const;
  int CountModelInterfaces() const;
 private:
  // Places a new entity: position, parent, model, parameters, table slot, InitFunction.
  VisBaseEntity_cl* PlaceEntity(VisBaseEntity_cl* e, const VisVector_cl& pos, VisBaseEntity_cl* parent,
                                const char* modelFile, const char* parameters);
};
