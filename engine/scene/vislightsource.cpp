/*
 * Registers the light class with the engine module and defines its two-argument constructor.
 */
#include "engine/scene/vislightsource.h"

#include "engine/core/viscore.h"

V_REGISTER_CLASS(VisLightSource_cl, VisObject3D_cl, &g_VisionEngineModule)

VisLightSource_cl::VisLightSource_cl(int type, float radius) : m_iType(type), m_fRadius(radius) {}
