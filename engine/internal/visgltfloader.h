#pragma once
// Internal to the engine: reading models, animation sets and worlds from glTF 2.0 files (the
// JSON or the binary form), with every accessor checked against its buffer.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vcolorref.h"
#include "engine/internal/vismodeldata.h"
#include "engine/model/visanimsequence.h"
#include "engine/render/vissurface.h"
#include "engine/scene/vislightsource.h"

struct VisGltfMaterial_t {
  std::string name;
  std::string userData;
  std::string textureName;            // file name of the base texture ("" when none)
  std::vector<uint8_t> embeddedImage; // picture stored in the file itself
  std::string normalTextureName, emissiveTextureName;  // "" when none
  std::vector<uint8_t> embeddedNormalImage, embeddedEmissiveImage;
  float emissive[3] = {0, 0, 0};
  bool doubleSided = false;
  VIS_TransparencyType transparency = VIS_TRANSP_NONE;
  VColorRef color;
};

struct VisGltfSequence_t {
  std::string name;
  int kind = VIS_MODELANIM_SKELETAL;
  float length = 0;
  int keys = 0;
  VisSequenceData_t data;
};

// A named node that is no bone (a door, a wheel, a ladder part), with the submeshes its mesh
// became (none for a node without a mesh).
struct VisGltfMeshNode_t {
  std::string name;
  int parent = -1;  // the nearest named ancestor among the mesh nodes, -1 for none
  VisMatrix4x4_cl world;
  int firstSubMesh = 0, subMeshCount = 0;
};

// An animation of named nodes: each track's m_iBone is an index into the mesh nodes.
struct VisGltfNodeAnimation_t {
  std::string name;
  float length = 0;
  VisSequenceData_t data;
};

struct VisGltfNode_t {
  std::string name;
  VisMatrix4x4_cl world;
  bool isLight = false;
  VisLightSourceType_e lightType = VIS_LIGHT_POINT;
  float color[3] = {1, 1, 1};
  float intensity = 1;
  float range = 0;
  bool isEntity = false;
  std::string entityClass, entityModel, entityKey, entityParams;
};

struct VisGltfResult_t {
  VisMeshData_t mesh;  // submesh surface = material index
  std::vector<VisGltfMaterial_t> materials;
  std::vector<VisBoneData_t> bones;
  std::vector<VisGltfSequence_t> sequences;
  std::vector<VisGltfNode_t> nodes;  // lights and entities (worlds)
  std::vector<VisGltfMeshNode_t> meshNodes;            // named nodes that are no bones (models)
  std::vector<VisGltfNodeAnimation_t> nodeAnimations;  // their translation, rotation and scale tracks
  std::vector<uint8_t> fanSubMeshes;  // per submesh: 1 when the file drew it as a triangle fan
};

enum VisGltfPurpose_e { VIS_GLTF_MODEL = 0, VIS_GLTF_ANIMSET = 1, VIS_GLTF_WORLD = 2 };

// Reads and converts a file through the installed file-stream manager.
bool VisLoadGltfFile(const char* fileName, int purpose, VisGltfResult_t& out, std::string& error);
// The same on bytes already read (textures and buffers are looked up next to 'fileName').
bool VisLoadGltfMemory(const uint8_t* data, size_t size, const char* fileName, int purpose, VisGltfResult_t& out,
                       std::string& error);
