#pragma once
// A placed object: position, rotation (with its Euler angles), object key and user data.

#include <string>

#include "engine/core/visbase.h"
#include "engine/math/vismatrix3x3.h"

class VisObject3D_cl : public VisBase_cl {
  V_DECLARE_CLASS(VisObject3D_cl)
 public:
  VisObject3D_cl() = default;

  // Inline, so that a position just computed goes to the object from the
  // registers rather than through a temporary read back at once.
  void SetPosition(const VisVector_cl& pos) {
    m_vPosition = pos;
    OnObject3DChanged();
  }
  void SetPosition(float x, float y, float z) { SetPosition(VisVector_cl(x, y, z)); }
  const VisVector_cl& GetPosition() const { return m_vPosition; }
  void IncPosition(const VisVector_cl& delta) { SetPosition(m_vPosition + delta); }

  // Heading, pitch and roll in degrees (EulerToMatrix order).
  void SetOrientation(const VisVector_cl& hpr);
  void SetOrientation(float heading, float pitch, float roll) { SetOrientation(VisVector_cl(heading, pitch, roll)); }
  // Derived from the rotation when it was set as a matrix (on first ask).
  const VisVector_cl& GetOrientation() const;
  void SetRotationMatrix(const VisMatrix3x3_cl& rot) {
    m_Rotation = rot;
    m_bOrientationStale = true;
    OnObject3DChanged();
  }
  const VisMatrix3x3_cl& GetRotationMatrix() const { return m_Rotation; }
  // Position and rotation at once, one change reported for both.
  void SetTransform(const VisVector_cl& pos, const VisMatrix3x3_cl& rot) {
    m_vPosition = pos;
    m_Rotation = rot;
    m_bOrientationStale = true;
    OnObject3DChanged();
  }
  // The first column of the rotation: the direction the object faces.
  VisVector_cl GetDirection() const { return m_Rotation.GetColumn(0); }

  void SetObjectKey(const char* key) { m_sObjectKey = key ? key : ""; }
  const char* GetObjectKey() const { return m_sObjectKey.c_str(); }
  bool HasObjectKey(const char* key) const;  // case-insensitive

  void SetUserData(void* data) { m_pUserData = data; }
  void* GetUserData() const { return m_pUserData; }

 protected:
  // Called after every change of position or rotation.
  virtual void OnObject3DChanged() {}

  VisVector_cl m_vPosition;
  mutable VisVector_cl m_vOrientation;
  mutable bool m_bOrientationStale = false;
  VisMatrix3x3_cl m_Rotation;
  std::string m_sObjectKey;
  void* m_pUserData = nullptr;
};
