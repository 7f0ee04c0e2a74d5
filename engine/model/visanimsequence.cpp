#include "engine/model/visanimsequence.h"

#include "engine/internal/vismodeldata.h"
#include "engine/model/visposecache.h"

VisAnimSequence_cl::VisAnimSequence_cl(const char* name, int kind, float length, int keyCount, VisSequenceData_t* data)
    : m_sName(name ? name : ""), m_iKind(kind), m_fLength(length), m_iKeyCount(keyCount), m_pData(data) {}

VisAnimSequence_cl::~VisAnimSequence_cl() {
  // Poses shared by clips of this sequence would outlive its data.
  VisForgetSharedPoses();
  delete m_pData;
}
