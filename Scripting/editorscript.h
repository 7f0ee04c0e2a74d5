#pragma once
// The script API's base class of editor scripts: the script object's native part holds one
// binding of the editor's kind, through which the editor calls the object's hooks OnPlaceObject,
// OnObjectPlaced and OnFloorClicked while it runs.

class EditorScriptBinding;

namespace ScriptApi {

class Actor;

// The terrain tool's edit modes as scripts name them.
enum ETEditMode : int { TERRAIN_RAISE = 0, TERRAIN_LOWER = 1, TERRAIN_SOFTEN = 2, TERRAIN_SET = 3 };

class EditorScript {
 public:
  EditorScript(const char* Class_, const char* Object_);
  // A copy gets a binding of its own: two objects never release one binding.
  EditorScript(const EditorScript&);
  virtual ~EditorScript();
  // Each object keeps its own binding.
  EditorScript& operator=(const EditorScript&);

  // The members act on the editor through the script host's editor entries;
  // without the editor they do nothing and give null, false or an invalid
  // handle.
  void ChangeTerrainMode(ETEditMode Mode);
  void SetTerrainBrushStrength(int Value);
  void SetTerrainBrushSize(int Size);
  void SetTerrainBrush(const char* Name);
  // Painting happens between BeginTerrainPaint and EndTerrainPaint, one
  // undoable edit; outside that the painting members do nothing.
  void BeginTerrainPaint();
  void TerrainPaint(int X, int Y);
  // h_ rows of w_ heights at (x_, y_).
  void CopyTerrainBitmap(int x_, int y_, int w_, int h_, const unsigned short* bitmap_);
  void AddTerrainBitmap(int x_, int y_, int w_, int h_, const unsigned short* bitmap_);
  void SubtractTerrainBitmap(int x_, int y_, int w_, int h_, const unsigned short* bitmap_);
  void EndTerrainPaint();
  void* GetMousePrototype();
  void SetMousePrototype(void* proto_);
  // Always null.
  void* GetPrototype(const char* name_);
  Actor GetMouseObject();
  Actor PlaceObject(void* prototype_, float x, float y, float z, float yaw = 0.0f, float pitch = 0.0f,
                    float roll = 0.0f);
  // Some other actor filed in the scene grid within the radius of the actor.
  bool IsObjectInRadius(const Actor& object_, float radius_);
  // Some actor but the mouse object in a grid cell of the square around (x_, y_).
  bool IsObjectInRadius(float x_, float y_, float z_, float radius_);
  void LoadMap(const char* Map_);

  EditorScriptBinding* GetBinding() const { return mBinding; }
  // Whether a script is between BeginTerrainPaint and EndTerrainPaint.
  static bool IsTerrainPainting();
  static void ResetTerrainPainting();

 private:
  EditorScriptBinding* mBinding;
};

}  // namespace ScriptApi
