#pragma once
// One animation sequence of a model or a skeletal animation set.

#include <string>

// Sequence kinds.
enum { VIS_MODELANIM_MUSCLE = 1, VIS_MODELANIM_SKELETAL = 2 };

struct VisSequenceData_t;

class VisAnimSequence_cl {
 public:
  VisAnimSequence_cl(const char* name, int kind, float length, int keyCount, VisSequenceData_t* data);
  ~VisAnimSequence_cl();
  VisAnimSequence_cl(const VisAnimSequence_cl&) = delete;
  VisAnimSequence_cl& operator=(const VisAnimSequence_cl&) = delete;

  const char* GetName() const { return m_sName.c_str(); }
  int GetType() const { return m_iKind; }
  // Length in seconds.
  float GetLength() const { return m_fLength; }
  // Number of keyframes of the longest track.
  int GetKeyCount() const { return m_iKeyCount; }
  const VisSequenceData_t* GetData() const { return m_pData; }

 private:
  std::string m_sName;
  int m_iKind;
  float m_fLength;
  int m_iKeyCount;
  VisSequenceData_t* m_pData;
};
