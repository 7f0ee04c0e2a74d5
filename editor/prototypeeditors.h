#pragma once
// The prototype editors' per-frame preview updates, one per editor.
class PrototypeEditors {
 public:
  static void UpdateChildEditorPreview();
  static void UpdateChildActivatorPreview();
  static void UpdateFireChildEditorPreview();
  static void UpdatePhysicsEditorPreview();
  static void UpdateHouseEditorPreview();
  static void UpdateVehicleEditorPreview();
  static void UpdateBridgeEditorPreview();
};
