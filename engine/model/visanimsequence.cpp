#include "engine/model/visanimsequence.h"

#include "engine/internal/vismodeldata.h"

VisAnimSequence_cl::VisAnimSequence_cl(const char* name, int kind, float length, int keyCount, VisSequenceData_t* data)
    : m_sName(name ? name : ""), m_iKind(kind), m_fLength(length), m_iKeyCount(keyCount), m_pData(data) {}

VisAnimSequence_cl::~VisAnimSequence_cl() { delete m_pData; }
