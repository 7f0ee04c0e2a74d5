/*
 * Runs the OpenGL side of effect passes, render targets, screen copies and the 2-D batch through a
 * table of function pointers that Load fills. A pass goes from BeginPass, which fetches or builds
 * the GLSL program and sets state, uniforms and textures, through SetLights to EndPass, which
 * unbinds them. Framebuffers are made on first use, cached by texture and dropped by ForgetTarget.
 * The depth copy for soft particles is shared by the passes of a view and goes stale when the view
 * or the render target changes. Load has to come before any drawing, with the OpenGL context
 * current.
 */
#include "engine/internal/visgleffects.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/viscore.h"
#include "engine/internal/visglblend.h"
#include "engine/render/viscompiledeffect.h"
#include "engine/render/visshaderpass.h"
#include "engine/render/visshaders.h"
#include "engine/render/vissurface.h"
#include "engine/render/vistextureobject.h"

namespace {

// Each list is expanded twice, once to declare the pointers in GLX and once to load them in Load,
// so a new function needs only an entry here. Functions in this first list have no fallback name,
// and if one is missing, both programs and framebuffers are switched off.
#define VIS_GLX_FUNCTIONS(X)                                                                               \
  X(glEnable, decltype(&::glEnable)) X(glDisable, decltype(&::glDisable)) X(glBlendFunc, decltype(&::glBlendFunc))            \
  X(glCullFace, decltype(&::glCullFace)) X(glDepthMask, decltype(&::glDepthMask)) X(glBindTexture, decltype(&::glBindTexture)) \
  X(glTexParameteri, decltype(&::glTexParameteri)) X(glTexImage2D, decltype(&::glTexImage2D))                          \
  X(glCopyTexSubImage2D, decltype(&::glCopyTexSubImage2D)) X(glPolygonOffset, decltype(&::glPolygonOffset))            \
  X(glPushAttrib, decltype(&::glPushAttrib)) X(glPopAttrib, decltype(&::glPopAttrib)) X(glMatrixMode, decltype(&::glMatrixMode)) \
  X(glPushMatrix, decltype(&::glPushMatrix)) X(glPopMatrix, decltype(&::glPopMatrix)) X(glLoadIdentity, decltype(&::glLoadIdentity)) \
  X(glShadeModel, decltype(&::glShadeModel)) X(glLineWidth, decltype(&::glLineWidth)) X(glAlphaFunc, decltype(&::glAlphaFunc)) \
  X(glScissor, decltype(&::glScissor)) X(glBegin, decltype(&::glBegin)) X(glEnd, decltype(&::glEnd))                          \
  X(glColor4ub, decltype(&::glColor4ub)) X(glTexCoord2f, decltype(&::glTexCoord2f)) X(glVertex2f, decltype(&::glVertex2f))    \
  X(glDrawBuffer, decltype(&::glDrawBuffer)) X(glReadBuffer, decltype(&::glReadBuffer)) X(glGetIntegerv, decltype(&::glGetIntegerv)) \
  X(glViewport, decltype(&::glViewport)) X(glTexEnvi, decltype(&::glTexEnvi)) X(glGenTextures, decltype(&::glGenTextures)) \
  X(glDeleteTextures, decltype(&::glDeleteTextures)) X(glGetError, decltype(&::glGetError))

// Loaded under the plain name or, failing that, with the suffix ARB. One missing entry turns all
// programs off.
#define VIS_GLX_PROGRAM_FUNCTIONS(X)                                                                        \
  X(glCreateShader, PFNGLCREATESHADERPROC) X(glShaderSource, PFNGLSHADERSOURCEPROC)                         \
  X(glCompileShader, PFNGLCOMPILESHADERPROC) X(glGetShaderiv, PFNGLGETSHADERIVPROC)                         \
  X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC) X(glDeleteShader, PFNGLDELETESHADERPROC)                 \
  X(glCreateProgram, PFNGLCREATEPROGRAMPROC) X(glAttachShader, PFNGLATTACHSHADERPROC)                       \
  X(glLinkProgram, PFNGLLINKPROGRAMPROC) X(glGetProgramiv, PFNGLGETPROGRAMIVPROC)                           \
  X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC) X(glDeleteProgram, PFNGLDELETEPROGRAMPROC)             \
  X(glUseProgram, PFNGLUSEPROGRAMPROC) X(glGetActiveUniform, PFNGLGETACTIVEUNIFORMPROC)                     \
  X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC) X(glUniform1fv, PFNGLUNIFORM1FVPROC)                 \
  X(glUniform2fv, PFNGLUNIFORM2FVPROC) X(glUniform3fv, PFNGLUNIFORM3FVPROC) X(glUniform4fv, PFNGLUNIFORM4FVPROC) \
  X(glUniform1i, PFNGLUNIFORM1IPROC) X(glUniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                       \
  X(glActiveTexture, PFNGLACTIVETEXTUREPROC)

// Loaded under the plain name or with the suffix EXT. One missing entry turns render targets off
// but leaves programs usable.
#define VIS_GLX_FBO_FUNCTIONS(X)                                                                            \
  X(glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC) X(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)             \
  X(glFramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC) X(glCheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC) \
  X(glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC) X(glGenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)     \
  X(glBindRenderbuffer, PFNGLBINDRENDERBUFFERPROC) X(glRenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)   \
  X(glFramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC) X(glDeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)

struct GLX {
#define VIS_GLX_DECLARE(name, type) type name = nullptr;
  VIS_GLX_FUNCTIONS(VIS_GLX_DECLARE)
  VIS_GLX_PROGRAM_FUNCTIONS(VIS_GLX_DECLARE)
  VIS_GLX_FBO_FUNCTIONS(VIS_GLX_DECLARE)
#undef VIS_GLX_DECLARE
};

// One table for the whole file, null until Load runs; the m_bPrograms and m_bFramebuffers flags
// tell which groups may be called.
GLX gl;

// The alternative name is tried only when the first gives null. On failure f is left null.
template <class T>
bool LoadOne(T& f, const char* name, const char* alternative = nullptr) {
  f = reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
  if (!f && alternative) f = reinterpret_cast<T>(SDL_GL_GetProcAddress(alternative));
  return f != nullptr;
}

// The string returned is a temporary that lives to the end of the full expression, long enough for
// LoadOne to use its c_str().
std::string Alternative(const char* name, const char* suffix) { return std::string(name) + suffix; }

// Sets blending for a draw whatever state the last one left. The alpha test goes off for each
// type, and a type without blend factors turns blending off, so the starting values of src and dst
// are never handed to OpenGL.
void Transparency(int t) {
  gl.glDisable(GL_ALPHA_TEST);
  GLenum src = GL_ONE, dst = GL_ZERO;
  if (VisGLBlendFactors(t, src, dst)) {
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(src, dst);
  } else {
    gl.glDisable(GL_BLEND);
  }
}

}  // namespace

bool VisGLEffects::Load(BindTexture bind, void* backend) {
  m_pBind = bind;
  m_pBackend = backend;
  bool base = true, programs = true, fbo = true;
// LoadOne stands left of the && so that it runs for each name even after one has failed; the other
// way round, the first miss would leave the rest of the list null.
#define VIS_GLX_LOAD(name, type) base = LoadOne(gl.name, #name) && base;
  VIS_GLX_FUNCTIONS(VIS_GLX_LOAD)
#undef VIS_GLX_LOAD
#define VIS_GLX_LOAD(name, type) programs = LoadOne(gl.name, #name, Alternative(#name, "ARB").c_str()) && programs;
  VIS_GLX_PROGRAM_FUNCTIONS(VIS_GLX_LOAD)
#undef VIS_GLX_LOAD
#define VIS_GLX_LOAD(name, type) fbo = LoadOne(gl.name, #name, Alternative(#name, "EXT").c_str()) && fbo;
  VIS_GLX_FBO_FUNCTIONS(VIS_GLX_LOAD)
#undef VIS_GLX_LOAD
  m_bPrograms = base && programs;
  m_bFramebuffers = base && fbo;
  if (base) {
    // Stages without a texture read white: full light, no shadow, no change of colour.
    const unsigned char white[4] = {255, 255, 255, 255};
    gl.glGenTextures(1, &m_iWhite);
    gl.glBindTexture(GL_TEXTURE_2D, m_iWhite);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
  }
  if (!m_bPrograms) VisReportWarning("OpenGL: no GLSL programs; effects draw without them");
  if (!m_bFramebuffers) VisReportWarning("OpenGL: no framebuffer objects; render targets stay empty");
  return m_bPrograms;
}

// Has to run before a texture object goes away: the map is keyed by its address, and a new object
// at the same address would otherwise find the old framebuffer. The texture itself is not deleted
// here. If it is the current target, drawing returns to the window.
void VisGLEffects::ForgetTarget(const VTextureObject* texture) {
  auto it = m_Framebuffers.find(texture);
  if (it == m_Framebuffers.end()) return;
  if (m_bFramebuffers) {
    gl.glDeleteFramebuffers(1, &it->second.fbo);
    if (it->second.depth) gl.glDeleteRenderbuffers(1, &it->second.depth);
  }
  m_Framebuffers.erase(it);
  if (m_pTarget == texture) EndRenderTarget();
}

// Deletes through the context that made the objects, so that context must still be current. Ids
// are zeroed and maps emptied, so a second call finds nothing to delete. m_pActive points into
// m_Programs and is cleared with it.
void VisGLEffects::Release() {
  if (m_iWhite != 0 && gl.glDeleteTextures) gl.glDeleteTextures(1, &m_iWhite);
  m_iWhite = 0;
  if (m_iSceneDepth != 0 && gl.glDeleteTextures) gl.glDeleteTextures(1, &m_iSceneDepth);
  m_iSceneDepth = 0;
  m_iSceneDepthWidth = m_iSceneDepthHeight = 0;
  // Clearing the failed flag as well lets the depth copy be tried again afterwards.
  m_bSceneDepthValid = m_bSceneDepthFailed = m_bSceneDepthBound = false;
  if (m_bPrograms)
    for (auto& kv : m_Programs)
      if (kv.second.id) gl.glDeleteProgram(kv.second.id);
  m_Programs.clear();
  if (m_bFramebuffers)
    for (auto& kv : m_Framebuffers) {
      gl.glDeleteFramebuffers(1, &kv.second.fbo);
      if (kv.second.depth) gl.glDeleteRenderbuffers(1, &kv.second.depth);
    }
  m_Framebuffers.clear();
  m_pTarget = nullptr;
  m_pActive = nullptr;
}

// Returns the shader's id, or 0 after reporting the log. The caller owns the shader and deletes it
// once the program is linked.
unsigned int VisGLEffects::Compile(unsigned int kind, const std::string& defines, const std::string& source,
                                   const char* file) {
  // "#version" must stay the first line: the defines go after it.
  std::string text = source;
  std::string head;
  if (text.compare(0, 8, "#version") == 0) {
    const size_t eol = text.find('\n');
    head = text.substr(0, eol == std::string::npos ? text.size() : eol + 1);
    text = eol == std::string::npos ? std::string() : text.substr(eol + 1);
  }
  const std::string all = head + defines + "#line 1\n" + text;
  const GLchar* src = all.c_str();
  const GLuint s = gl.glCreateShader(kind);
  gl.glShaderSource(s, 1, &src, nullptr);
  gl.glCompileShader(s);
  GLint ok = 0;
  gl.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    gl.glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    VisReportError("GLSL '%s' does not compile: %s", file, log);
    gl.glDeleteShader(s);
    return 0;
  }
  return s;
}

// Builds the program of a variant on first use and afterwards answers from m_Programs. Null means
// that no program can be used: either programs are unavailable, or this one failed, which is noted
// in e.program->failed so that it is not compiled and reported again for each draw.
VisGLEffects::Program* VisGLEffects::GetProgram(const VisDrawEffect_t& e) {
  if (!m_bPrograms || !e.program || e.program->failed) return nullptr;
  auto it = m_Programs.find(e.variant);
  if (it != m_Programs.end()) return it->second.id ? &it->second : nullptr;
  Program& p = m_Programs[e.variant];
  const GLuint vs = Compile(GL_VERTEX_SHADER, e.program->defines, e.program->vertexSource, e.program->vertexFile.c_str());
  const GLuint fs =
      Compile(GL_FRAGMENT_SHADER, e.program->defines, e.program->fragmentSource, e.program->fragmentFile.c_str());
  // Both shaders were compiled before this test, so errors in each are reported at once, not one
  // after the other.
  if (vs && fs) {
    const GLuint id = gl.glCreateProgram();
    gl.glAttachShader(id, vs);
    gl.glAttachShader(id, fs);
    gl.glLinkProgram(id);
    GLint ok = 0;
    gl.glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok) {
      p.id = id;
      GLint count = 0;
      gl.glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
      for (GLint i = 0; i < count; ++i) {
        char name[128] = {0};
        GLint size = 0;
        GLenum type = 0;
        gl.glGetActiveUniform(id, GLuint(i), sizeof name - 1, nullptr, &size, &type, name);
        std::string n = name;
        // OpenGL reports an array under the name of its first element, so "u_breeze[0]" is stored
        // as "u_breeze", the name the setters look up. The location is still asked for with the
        // reported name.
        if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
        p.uniforms[n] = {gl.glGetUniformLocation(id, name), type, size};
      }
    } else {
      char log[2048] = {0};
      gl.glGetProgramInfoLog(id, sizeof log - 1, nullptr, log);
      VisReportError("GLSL program '%s' / '%s' does not link: %s", e.program->vertexFile.c_str(),
                     e.program->fragmentFile.c_str(), log);
      gl.glDeleteProgram(id);
    }
  }
  // A linked program keeps what it needs, so the shader objects can go whether or not the link
  // succeeded.
  if (vs) gl.glDeleteShader(vs);
  if (fs) gl.glDeleteShader(fs);
  if (!p.id) {
    e.program->failed = true;
    return nullptr;
  }
  return &p;
}

// Uploads count floats in the shape the shader declares, not the one the caller has in mind. A
// uniform that the program lacks, or that the GLSL compiler dropped as unused, is skipped
// silently, so BeginPass can offer the full set to each program. The program must be the one in
// use, since glUniform calls write to that.
void VisGLEffects::SetFloats(const Program& p, const char* name, const float* v, int count) {
  auto it = p.uniforms.find(name);
  if (it == p.uniforms.end() || it->second.location < 0) return;
  const UniformInfo& u = it->second;
  int components = 0;
  switch (u.type) {
    case GL_FLOAT: components = 1; break;
    case GL_FLOAT_VEC2: components = 2; break;
    case GL_FLOAT_VEC3: components = 3; break;
    case GL_FLOAT_VEC4: components = 4; break;
    default: return;
  }
  float padded[4] = {0, 0, 0, 0};
  // A float array takes the smaller of its own size and count, so neither the uniform nor the
  // source is overrun.
  if (u.size > 1 && components == 1) {
    gl.glUniform1fv(u.location, std::min(u.size, count), v);
    return;
  }
  // Short input is filled with zeros and long input cut: three values for a vec4 give w = 0, and
  // four values for a vec3 lose the last. At most four floats are read from v here.
  std::memcpy(padded, v, sizeof(float) * size_t(std::min(count, 4)));
  switch (components) {
    case 1: gl.glUniform1fv(u.location, 1, padded); break;
    case 2: gl.glUniform2fv(u.location, 1, padded); break;
    case 3: gl.glUniform3fv(u.location, 1, padded); break;
    // With more than four floats the source is an array of vec4: 16 values fill up to four
    // elements, fewer if the shader declares fewer. With four or fewer, one vector is sent from
    // padded.
    default: gl.glUniform4fv(u.location, std::max(1, std::min(u.size, count / 4)), count > 4 ? v : padded); break;
  }
}

void VisGLEffects::SetInt(const Program& p, const char* name, int value) {
  auto it = p.uniforms.find(name);
  if (it != p.uniforms.end() && it->second.location >= 0) gl.glUniform1i(it->second.location, value);
}

// Sent untransposed, so m must be stored column by column. The model matrix of a pass is stored
// row by row and therefore does not go through here.
void VisGLEffects::SetMatrix(const Program& p, const char* name, const float* m) {
  auto it = p.uniforms.find(name);
  if (it != p.uniforms.end() && it->second.location >= 0 && it->second.type == GL_FLOAT_MAT4)
    gl.glUniformMatrix4fv(it->second.location, 1, GL_FALSE, m);
}

void VisGLEffects::SetBlend(int transparency) { Transparency(transparency); }

namespace {
const char* const kStageSamplers[Shader_t::MAX_STAGES] = {"s_stage0", "s_stage1", "s_stage2", "s_stage3"};
// The texture unit of the depth copy: after the stages'.
constexpr int kSceneDepthUnit = Shader_t::MAX_STAGES;
}  // namespace

// Marks the depth copy stale, so the first pass of the view that reads scene depth copies it anew.
// Both distances are kept for that pass's u_depthRange.
void VisGLEffects::BeginView(float nearPlane, float farPlane) {
  m_bSceneDepthValid = false;
  m_DepthRange[0] = nearPlane;
  m_DepthRange[1] = farPlane;
}

// Copies the depth buffer under the current viewport into m_iSceneDepth, at most once until
// BeginView or a change of target marks it stale. Passes that follow in the same view therefore
// see the depth as it was at the first copy. The texture is bound to whichever unit is active.
bool VisGLEffects::CopySceneDepth() {
  if (m_bSceneDepthValid) return true;
  if (m_bSceneDepthFailed) return false;
  GLint vp[4] = {0, 0, 0, 0};
  gl.glGetIntegerv(GL_VIEWPORT, vp);
  if (vp[2] <= 0 || vp[3] <= 0) return false;
  // Empties the error queue first, so that an error raised by an earlier call is not blamed on the
  // copy.
  while (gl.glGetError() != GL_NO_ERROR) {
  }
  if (m_iSceneDepth == 0) gl.glGenTextures(1, &m_iSceneDepth);
  gl.glBindTexture(GL_TEXTURE_2D, m_iSceneDepth);
  // Storage is made anew only when the viewport's size changes. Comparison is switched off so that
  // a shader reads the depth value itself and not the result of a test.
  if (vp[2] != m_iSceneDepthWidth || vp[3] != m_iSceneDepthHeight) {
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, vp[2], vp[3], 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    m_iSceneDepthWidth = vp[2];
    m_iSceneDepthHeight = vp[3];
  }
  gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, vp[0], vp[1], vp[2], vp[3]);
  // A failure is remembered until Release, so the warning appears once and later passes do not try
  // again.
  if (gl.glGetError() != GL_NO_ERROR) {
    m_bSceneDepthFailed = true;
    VisReportWarning("OpenGL: the depth buffer cannot be copied; particles are drawn hard");
    return false;
  }
  m_bSceneDepthValid = true;
  return true;
}

// Does nothing for programs without an s_sceneDepth sampler, which spares them the copy.
void VisGLEffects::BindSceneDepth(const Program& p) {
  m_bSceneDepthBound = false;
  auto it = p.uniforms.find("s_sceneDepth");
  if (it == p.uniforms.end() || it->second.location < 0) return;
  // The unit is selected before the copy, because CopySceneDepth binds its texture to the active
  // unit and would otherwise replace a stage's texture.
  gl.glActiveTexture(GL_TEXTURE0 + GLenum(kSceneDepthUnit));
  const bool copied = CopySceneDepth();
  // Without a copy the white texture reads 1, the depth of the far plane, as if nothing stood
  // behind the particle.
  gl.glBindTexture(GL_TEXTURE_2D, copied ? m_iSceneDepth : m_iWhite);
  gl.glUniform1i(it->second.location, kSceneDepthUnit);
  SetFloats(p, "u_depthRange", m_DepthRange, 2);
  m_bSceneDepthBound = true;
}

// Makes the pass ready for the caller's draw call. False is returned before any drawing state is
// touched, so the caller can still draw another way. After true, SetLights may follow, and EndPass
// must come before drawing without the program.
bool VisGLEffects::BeginPass(const VisDrawEffect_t& e, int transparency, bool doubleSided, bool depthWrite) {
  Program* p = GetProgram(e);
  if (!p || !e.pass) return false;
  const Shader_t& s = *e.pass;
  // Has to come before the uniforms, which go to the program in use.
  gl.glUseProgram(p->id);
  m_pActive = p;
  static const int kBlend[] = {VIS_TRANSP_NONE, VIS_TRANSP_ALPHA, VIS_TRANSP_ADDITIVE, VIS_TRANSP_MULTIPLICATIVE,
                               VIS_TRANSP_MODULATE2X};
  // Blend numbers 0 to 4 choose from kBlend; any other value takes the transparency passed in by
  // the caller.
  Transparency(s.m_iBlend >= 0 && s.m_iBlend < 5 ? kBlend[s.m_iBlend] : transparency);
  if (doubleSided || s.m_iCull == VIS_CULL_NONE) {
    gl.glDisable(GL_CULL_FACE);
  } else {
    gl.glEnable(GL_CULL_FACE);
    gl.glCullFace(s.m_iCull == VIS_CULL_FRONT ? GL_FRONT : GL_BACK);
  }
  gl.glDepthMask(s.m_bDepthWrite && depthWrite ? GL_TRUE : GL_FALSE);
  if (s.m_bDepthTest) gl.glEnable(GL_DEPTH_TEST);
  else gl.glDisable(GL_DEPTH_TEST);
  // The pass's bias is added to the offset set through SetPolygonOffset, not put in its place.
  // With an offset of -1 and a bias of -2 the pass draws with -3, and EndPass goes back to -1.
  m_bPassBias = s.m_fDepthBiasFactor != 0.0f || s.m_fDepthBiasUnits != 0.0f;
  if (m_bPassBias) ApplyPolygonOffset(m_fOffsetFactor + s.m_fDepthBiasFactor, m_fOffsetUnits + s.m_fDepthBiasUnits);

  const float color[4] = {s.m_Color.r / 255.0f, s.m_Color.g / 255.0f, s.m_Color.b / 255.0f, s.m_Color.a / 255.0f};
  SetFloats(*p, "u_color", color, 4);
  SetFloats(*p, "u_combinerConst", s.m_CombinerConst, 4);
  SetFloats(*p, "u_floatConst", s.m_FloatConst, 4);
  SetFloats(*p, "u_user", s.m_User, 4);
  SetFloats(*p, "u_depthConst", s.m_DepthConst, 4);
  SetFloats(*p, "u_floatConst5", &s.m_fFloatConst5, 1);
  const float fade = s.m_bFade ? 1.0f : 0.0f;
  SetFloats(*p, "u_fade", &fade, 1);
  SetFloats(*p, "u_fadeValue", &s.m_fFadeValue, 1);
  SetFloats(*p, "u_time", &e.time, 1);
  SetFloats(*p, "u_copyScale", s.m_CopyScale, 3);
  SetFloats(*p, "u_copyRandom", s.m_CopyRandom, 4);
  SetFloats(*p, "u_copyRandom4", &s.m_CopyRandom[4], 1);
  SetFloats(*p, "u_copyCount", &s.m_fCopyCount, 1);
  SetFloats(*p, "u_breeze", s.m_Breeze, Shader_t::BREEZE_VALUES);
  SetFloats(*p, "u_grassRef", s.m_GrassRef, 3);
  const float grass[2] = {s.m_fGrassNear, s.m_fGrassFar};
  SetFloats(*p, "u_grassFade", grass, 2);
  SetFloats(*p, "u_offsets", s.m_Offsets, 2);
  SetFloats(*p, "u_alphaRef", &s.m_fAlphaRef, 1);
  SetFloats(*p, "u_specular", s.m_Specular, 2);
  SetFloats(*p, "u_cameraPos", e.cameraPos, 3);
  const float soft = e.softDistance > 0.0f ? e.softDistance : s.m_User[0];
  SetFloats(*p, "u_softDistance", &soft, 1);
  GLint viewport[4] = {0, 0, 0, 0};
  gl.glGetIntegerv(GL_VIEWPORT, viewport);
  const float vp[4] = {float(viewport[0]), float(viewport[1]), float(viewport[2]), float(viewport[3])};
  SetFloats(*p, "u_viewport", vp, 4);
  {
    auto it = p->uniforms.find("u_modelMatrix");
    // GL_TRUE transposes on upload, since e.model is stored row by row.
    if (it != p->uniforms.end() && it->second.location >= 0) gl.glUniformMatrix4fv(it->second.location, 1, GL_TRUE, e.model);
  }
  // Parameters are matched by name with "u_" in front: one named "glow" sets u_glow. They come
  // after the built-in values, so a parameter that shares a built-in's name overrides it.
  if (e.params)
    for (const VisEffectParam_t& param : *e.params)
      if (param.count > 0) SetFloats(*p, ("u_" + param.name).c_str(), param.values, 4);

  m_iActiveUnits = 0;
  for (int i = 0; i < s.m_iStageCount && i < Shader_t::MAX_STAGES; ++i) {
    const VisShaderStage_t& st = s.m_Stages[i];
    char name[32];
    std::snprintf(name, sizeof name, "u_texMatrix%d", i);
    SetMatrix(*p, name, st.m_TexMatrix);
    std::snprintf(name, sizeof name, "u_texGen%d", i);
    SetFloats(*p, name, &st.m_Planes[0][0], 16);
    std::snprintf(name, sizeof name, "u_stageKind%d", i);
    SetInt(*p, name, st.m_iTextureKind);
    std::snprintf(name, sizeof name, "u_texGenMode%d", i);
    SetInt(*p, name, st.m_iTexGen);
    std::snprintf(name, sizeof name, "u_stageOp%d", i);
    SetInt(*p, name, st.m_iOpCode);
    std::snprintf(name, sizeof name, "u_stageFlags%d", i);
    SetInt(*p, name, st.m_iFlags);
    std::snprintf(name, sizeof name, "s_stage%d", i);
    SetInt(*p, name, i);
    // A base stage takes its texture from the draw's channels, with the channel number held to
    // 0..3; other kinds use the stage's own texture.
    VTextureObject* tex =
        st.m_iTextureKind == VIS_STAGE_BASE ? e.channels[std::clamp(st.m_iChannel, 0, 3)] : st.m_pTexture.GetPtr();
    // The unit is made active before m_pBind, which works on the current one. A missing texture,
    // or one that cannot be bound, is replaced by white.
    gl.glActiveTexture(GL_TEXTURE0 + GLenum(i));
    if (!tex || !m_pBind(m_pBackend, tex)) gl.glBindTexture(GL_TEXTURE_2D, m_iWhite);
    m_iActiveUnits = i + 1;
  }
  // The stages the pass does not name read white, not what an earlier draw left on their unit.
  for (int i = m_iActiveUnits; i < Shader_t::MAX_STAGES; ++i) {
    auto it = p->uniforms.find(kStageSamplers[i]);
    if (it == p->uniforms.end() || it->second.location < 0) continue;
    gl.glUniform1i(it->second.location, i);
    gl.glActiveTexture(GL_TEXTURE0 + GLenum(i));
    gl.glBindTexture(GL_TEXTURE_2D, m_iWhite);
    // Raises the count that EndPass unbinds, so that these units are cleared too.
    m_iActiveUnits = i + 1;
  }
  BindSceneDepth(*p);
  gl.glActiveTexture(GL_TEXTURE0);
  return true;
}

// Sorts the lights into one sun and up to four points for the program that BeginPass made active.
// Any type other than directed counts as a point light. Values are uploaded even with no lights,
// because uniforms keep their values between draws and the last object's lights would otherwise
// stay.
void VisGLEffects::SetLights(const VisDrawLight_t* lights, int count) {
  if (!m_pActive) return;
  constexpr int kMaxPointLights = 4;
  float pos[kMaxPointLights * 4] = {}, colour[kMaxPointLights * 4] = {};
  float sunDir[3] = {0, 0, 1}, sunColour[3] = {0, 0, 0};
  bool sun = false;
  int n = 0;
  for (int i = 0; lights != nullptr && i < count; ++i) {
    const VisDrawLight_t& l = lights[i];
    if (l.type == VIS_LIGHT_DIRECTED) {
      // The first directed light wins; later ones are skipped.
      if (sun) continue;
      sun = true;
      for (int k = 0; k < 3; ++k) {
        // Turned round to point towards the light: a light shining down, (0, 0, -1), gives (0, 0,
        // 1).
        sunDir[k] = -l.dir[k];
        sunColour[k] = l.color[k];
      }
      continue;
    }
    if (n >= kMaxPointLights) continue;
    for (int k = 0; k < 3; ++k) {
      pos[n * 4 + k] = l.pos[k];
      colour[n * 4 + k] = l.color[k];
    }
    // The fourth component carries the radius, at least 1, so that a light with radius 0 does not
    // hand the shader a zero.
    pos[n * 4 + 3] = std::max(l.radius, 1.0f);
    ++n;
  }
  SetFloats(*m_pActive, "u_sunDir", sunDir, 3);
  SetFloats(*m_pActive, "u_sunColour", sunColour, 3);
  SetInt(*m_pActive, "u_pointCount", n);
  SetFloats(*m_pActive, "u_pointPos", pos, kMaxPointLights * 4);
  SetFloats(*m_pActive, "u_pointColour", colour, kMaxPointLights * 4);
}

// Undoes the textures, program, depth test and bias of BeginPass. Blending, culling and the depth
// mask stay as the pass set them, so the next draw has to set its own. Without an active pass it
// does nothing.
void VisGLEffects::EndPass() {
  if (!m_pActive) return;
  if (m_bSceneDepthBound) {
    gl.glActiveTexture(GL_TEXTURE0 + GLenum(kSceneDepthUnit));
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    m_bSceneDepthBound = false;
  }
  for (int i = m_iActiveUnits - 1; i >= 0; --i) {
    gl.glActiveTexture(GL_TEXTURE0 + GLenum(i));
    gl.glBindTexture(GL_TEXTURE_2D, 0);
  }
  gl.glActiveTexture(GL_TEXTURE0);
  gl.glUseProgram(0);
  gl.glEnable(GL_DEPTH_TEST);
  if (m_bPassBias) ApplyPolygonOffset(m_fOffsetFactor, m_fOffsetUnits);
  m_bPassBias = false;
  m_pActive = nullptr;
  m_iActiveUnits = 0;
}

// Works on the texture bound at the time, so the caller binds the target first.
void VisGLEffects::AllocateTargetStorage(VTextureObject* t) {
  const int w = t->GetTextureWidth(), h = t->GetTextureHeight();
  // A target starts defined: the far depth, or black, until something is drawn into it.
  const bool depth = t->GetRenderTargetKind() == VTextureObject::TARGET_DEPTH;
  // All bits set in an unsigned int read as depth 1.0, the far plane. Zero gives black with alpha
  // 0.
  const std::vector<uint32_t> initial(size_t(w) * size_t(h), depth ? 0xFFFFFFFFu : 0u);
  if (depth)
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, initial.data());
  else
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, initial.data());
  // Only level 0 exists, and the default minifying filter expects mipmaps; without this line the
  // texture would be incomplete and could not be sampled.
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Directs drawing into the texture until EndRenderTarget. The framebuffer is built on the first
// call and reused later. m_iBackendHandle is read only after the bind has succeeded. The viewport
// is not changed here.
bool VisGLEffects::BeginRenderTarget(VTextureObject* target) {
  if (!m_bFramebuffers || !target || !m_pBind(m_pBackend, target)) return false;
  Framebuffer& f = m_Framebuffers[target];
  const bool depth = target->GetRenderTargetKind() == VTextureObject::TARGET_DEPTH;
  if (!f.fbo) {
    gl.glGenFramebuffers(1, &f.fbo);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    // A depth target is itself the depth attachment and has no colour. A colour target gets a
    // depth renderbuffer of its own, of the same size, so that depth testing works while drawing
    // into it.
    if (depth) {
      gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target->m_iBackendHandle, 0);
    } else {
      gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->m_iBackendHandle, 0);
      gl.glGenRenderbuffers(1, &f.depth);
      gl.glBindRenderbuffer(GL_RENDERBUFFER, f.depth);
      gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target->GetTextureWidth(), target->GetTextureHeight());
      gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, f.depth);
      gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
  } else {
    gl.glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
  }
  // A depth target has no colour attachment, so there is no colour buffer to draw to or read from.
  gl.glDrawBuffer(depth ? GL_NONE : GL_COLOR_ATTACHMENT0);
  gl.glReadBuffer(depth ? GL_NONE : GL_COLOR_ATTACHMENT0);
  if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    VisReportError("Render target '%s' cannot be drawn into", target->GetFilename());
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glDrawBuffer(GL_BACK);
    gl.glReadBuffer(GL_BACK);
    return false;
  }
  m_pTarget = target;
  m_iTargetHeight = target->GetTextureHeight();
  // The copy taken so far shows another buffer's depth.
  m_bSceneDepthValid = false;
  return true;
}

void VisGLEffects::EndRenderTarget() {
  if (!m_pTarget) return;
  gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.glDrawBuffer(GL_BACK);
  gl.glReadBuffer(GL_BACK);
  m_pTarget = nullptr;
  m_bSceneDepthValid = false;
}

// Copies a rectangle, measured from the bottom left, of the current target or the window's back
// buffer. It is cut to the source size sw x sh and to the texture; false means that nothing was
// left or the texture could not be bound. clip, when given, holds x, y, width and height, and
// limits which pixels are rewritten.
bool VisGLEffects::CopyToTexture(VTextureObject* t, int x, int y, int w, int h, int sw, int sh, const int* clip) {
  if (!t || !m_pBind(m_pBackend, t)) return false;
  if (!m_pTarget) gl.glReadBuffer(GL_BACK);
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, sw), y1 = std::min(y + h, sh);
  const int tw = t->GetTextureWidth(), th = t->GetTextureHeight();
  int cw = std::min(x1 - x0, tw), ch = std::min(y1 - y0, th);
  if (cw <= 0 || ch <= 0) return false;
  // A part cut off at the left leaves a gap of the same width in the texture: x = -10 and w = 100
  // on a texture 100 wide copy 90 columns to offset 10. The minimum keeps offset plus width within
  // the texture.
  const int xoff = std::min(x0 - x, tw - cw);
  if (clip != nullptr) {
    // The copied block's part inside the clip, at its place in the block.
    const int cx0 = std::max(x0, clip[0]), cy0 = std::max(y0, clip[1]);
    const int cx1 = std::min(x0 + cw, clip[0] + clip[2]), cy1 = std::min(y0 + ch, clip[1] + clip[3]);
    // The offset grows with the distance from the block's corner to the clip's. A block wholly
    // outside the clip copies nothing and still counts as success, leaving the texture as it was.
    if (cx1 > cx0 && cy1 > cy0)
      gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, xoff + cx0 - x0, th - ch + cy0 - y0, cx0, cy0, cx1 - cx0, cy1 - cy0);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    return true;
  }
  // Texture row 0 is the bottom one, so th - ch puts the top copied row at the texture's top: 60
  // rows in a texture 100 high start at row 40.
  gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, xoff, th - ch, x0, y0, cw, ch);
  gl.glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

// Remembers the offset as well as applying it, because BeginPass adds a pass's bias to it and
// EndPass returns to it.
void VisGLEffects::SetPolygonOffset(float factor, float units) {
  m_fOffsetFactor = factor;
  m_fOffsetUnits = units;
  ApplyPolygonOffset(factor, units);
}

void VisGLEffects::ApplyPolygonOffset(float factor, float units) {
  if (factor != 0.0f || units != 0.0f) {
    gl.glEnable(GL_POLYGON_OFFSET_FILL);
    gl.glPolygonOffset(factor, units);
  } else {
    gl.glDisable(GL_POLYGON_OFFSET_FILL);
    gl.glPolygonOffset(0.0f, 0.0f);
  }
}

// Saves the state and sets up blended drawing in clip space, limited to the scissor rectangle.
// Each call needs its End2DState, and calls should not be nested: OpenGL guarantees only two
// levels on the projection and texture matrix stacks.
void VisGLEffects::Begin2DState(int x, int y, int width, int height) {
  gl.glPushAttrib(0xfffff);
  const GLenum modes[3] = {GL_TEXTURE, GL_MODELVIEW, GL_PROJECTION};
  // The matrices have stacks of their own, which glPushAttrib does not cover, so each is pushed
  // here and popped in End2DState.
  for (GLenum m : modes) {
    gl.glMatrixMode(m);
    gl.glPushMatrix();
    gl.glLoadIdentity();
  }
  gl.glDisable(GL_DEPTH_TEST);
  gl.glDisable(GL_STENCIL_TEST);
  gl.glDisable(GL_TEXTURE_2D);
  gl.glDisable(GL_LIGHTING);
  gl.glDisable(GL_COLOR_MATERIAL);
  gl.glDisable(GL_CULL_FACE);
  gl.glDisable(GL_FOG);
  gl.glShadeModel(GL_SMOOTH);
  gl.glLineWidth(1.0f);
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.glEnable(GL_ALPHA_TEST);
  // Pixels whose alpha is 0 are dropped altogether.
  gl.glAlphaFunc(GL_GREATER, 0.0f);
  gl.glScissor(x, y, width, height);
  gl.glEnable(GL_SCISSOR_TEST);
}

void VisGLEffects::End2DState() {
  const GLenum modes[3] = {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE};
  for (GLenum m : modes) {
    gl.glMatrixMode(m);
    gl.glPopMatrix();
  }
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glPopAttrib();
}

void VisGLEffects::SetScissor2D(int x, int y, int width, int height) { gl.glScissor(x, y, width, height); }

// Draws between Begin2DState and End2DState and leaves their state as it found it, so primitives
// can follow in any order. A texture that cannot be bound is left out and the shape is drawn in
// its vertex colours. Mode 0 draws lines, any other value quads.
void VisGLEffects::Draw2DPrimitive(const Vis2DPrimitive_t& p) {
  const bool textured = p.texture && m_pBind(m_pBackend, p.texture);
  if (textured) {
    gl.glEnable(GL_TEXTURE_2D);
    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  }
  // Source and picture are summed at full weight, so alpha does not dim the colour here as it does
  // with VIS_TRANSP_ADDITIVE.
  if (p.additive) gl.glBlendFunc(GL_ONE, GL_ONE);
  gl.glBegin(p.mode == 0 ? GL_LINES : GL_QUADS);
  for (int i = 0; i < p.count; ++i) {
    const Vis2DVertex_t& v = p.vertices[i];
    gl.glColor4ub(v.color.r, v.color.g, v.color.b, v.color.a);
    gl.glTexCoord2f(v.u, v.v);
    gl.glVertex2f(v.x, v.y);
  }
  gl.glEnd();
  if (p.additive) gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // the 2-D state's own
  if (textured) {
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    gl.glDisable(GL_TEXTURE_2D);
  }
}
