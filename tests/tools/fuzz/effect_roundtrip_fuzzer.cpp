// Loads the input as an effect file through the particle editor's "Load" (the file requester's
// answer), saves it through "Save" and loads the saved file into a template of its own: the two
// templates must be equal (values within the 6 decimals of the file, stay alive while it is
// written). Damaged files are refused with the message box, never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "gfx/emitterlayerdesc.h"
#include "gfx/particleeffecttemplate.h"
#include "tests/tools/fuzz/fuzzsession.h"
#include "tools/particleeditor.h"
#include "tools/xbutton.h"
#include "tools/xeditbox.h"
#include "tools/xfilerequester.h"
#include "tools/xguimenu.h"
#include "tools/xmessagebox.h"

namespace {

// Aborting is what makes the fuzzer keep the input as a finding. It does not return, so the
// comparisons after a call can rely on what was checked before.
void Fail(const char* what, int layer) {
  std::fprintf(stderr, "layer %d: %s differs after a save\n", layer, what);
  std::abort();
}

// The tolerance is absolute near zero and relative for large values: for a = 100 it is about
// 0.000101, so 100.00005 passes, while 0 against 0.000002 fails.
bool SameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  // Has to come before the subtraction: an infinite a would make the tolerance infinite too and so
  // match any finite b, and two equal infinities would differ by NaN.
  if (std::isinf(a) || std::isinf(b)) return a == b;
  return std::fabs(a - b) <= 1e-6f + 1e-6f * std::fabs(a);
}

void CompareCurves(const ParticleCurve& a, const ParticleCurve& b, const char* what, int layer) {
  if (a.count != b.count || !SameFloat(a.scale, b.scale)) Fail(what, layer);
  // Bounded by kMaxKeys as well, so a count above the array's size does not lead to reading past
  // the keys.
  for (int i = 0; i < a.count && i < ParticleCurve::kMaxKeys; ++i)
    if (!SameFloat(a.keys[i], b.keys[i])) Fail(what, layer);
}

// Compares the layer the editor loaded (a) with the one read back from the saved file (b). Fields
// are paired by their position in the arrays, so a new field has to go into both arrays of a pair
// at the same place.
void CompareLayers(const EmitterLayerDesc& a, const EmitterLayerDesc& b, int l) {
  const float fa[] = {a.birthRate, a.radius[0], a.radius[1], a.radius[2], a.startSpeed, a.endSpeed, a.speedVariation,
                      a.direction[0], a.direction[1], a.direction[2], a.directionVariation[0],
                      a.directionVariation[1], a.directionVariation[2], a.gravity[0], a.gravity[1], a.gravity[2],
                      a.rotStartSpeed, a.rotStartVariation, a.rotEndSpeed, a.rotEndVariation, a.distortStart[0],
                      a.distortStart[1], a.distortStart[2], a.distortEnd[0], a.distortEnd[1], a.distortEnd[2],
                      a.startSize, a.startSizeVariation, a.endSize, a.endSizeVariation, a.lifetime,
                      a.lifetimeVariation, a.startDelay, a.restartDelay, a.restartDelayVariation, a.center[0],
                      a.center[1], a.center[2]};
  const float fb[] = {b.birthRate, b.radius[0], b.radius[1], b.radius[2], b.startSpeed, b.endSpeed, b.speedVariation,
                      b.direction[0], b.direction[1], b.direction[2], b.directionVariation[0],
                      b.directionVariation[1], b.directionVariation[2], b.gravity[0], b.gravity[1], b.gravity[2],
                      b.rotStartSpeed, b.rotStartVariation, b.rotEndSpeed, b.rotEndVariation, b.distortStart[0],
                      b.distortStart[1], b.distortStart[2], b.distortEnd[0], b.distortEnd[1], b.distortEnd[2],
                      b.startSize, b.startSizeVariation, b.endSize, b.endSizeVariation, b.lifetime,
                      b.lifetimeVariation, b.startDelay, b.restartDelay, b.restartDelayVariation, b.center[0],
                      b.center[1], b.center[2]};
  for (size_t i = 0; i < sizeof fa / sizeof fa[0]; ++i)
    if (!SameFloat(fa[i], fb[i])) Fail("a number", l);
  // Switches and whole numbers share one int array and must match exactly, since rounding in the
  // file is no excuse for them.
  const int ia[] = {a.enabled, a.priority, a.directionWorld, a.rotationEnabled, a.distortEnabled, a.type, a.blending,
                    a.maxParticles, a.shape, a.collision, a.shaderEnabled, a.restartEnabled, a.fullInit,
                    a.computeAlways, a.subEffectEnabled, a.alignment, a.randomStartAngle, a.flipU, a.flipV, a.detail,
                    a.haze};
  const int ib[] = {b.enabled, b.priority, b.directionWorld, b.rotationEnabled, b.distortEnabled, b.type, b.blending,
                    b.maxParticles, b.shape, b.collision, b.shaderEnabled, b.restartEnabled, b.fullInit,
                    b.computeAlways, b.subEffectEnabled, b.alignment, b.randomStartAngle, b.flipU, b.flipV, b.detail,
                    b.haze};
  for (size_t i = 0; i < sizeof ia / sizeof ia[0]; ++i)
    if (ia[i] != ib[i]) Fail("a whole number or a switch", l);
  for (int c = 0; c < 4; ++c)
    if (a.startColor[c] != b.startColor[c] || a.endColor[c] != b.endColor[c]) Fail("a colour", l);
  if (std::strcmp(a.texture.Text(), b.texture.Text()) != 0 || std::strcmp(a.shader.Text(), b.shader.Text()) != 0 ||
      std::strcmp(a.subEffect.Text(), b.subEffect.Text()) != 0)
    Fail("a name", l);
  // Compared only when computeAlways is off, as the file holds the value only then. Asking a alone
  // is enough: the switches were found equal above.
  if (!a.computeAlways && !SameFloat(a.stayAlive, b.stayAlive)) Fail("stay alive", l);
  CompareCurves(a.red, b.red, "the red curve", l);
  CompareCurves(a.green, b.green, "the green curve", l);
  CompareCurves(a.blue, b.blue, "the blue curve", l);
  CompareCurves(a.alpha, b.alpha, "the alpha curve", l);
  CompareCurves(a.size, b.size, "the size curve", l);
  CompareCurves(a.speed, b.speed, "the speed curve", l);
}

// Plays the user: clicks the starter, types the name into the requester and presses OK. False
// means the click opened no requester; true says nothing about whether the load or save worked,
// which the caller reads from the message box and the template.
bool Answer(ParticleEditor* editor, XControl* starter, const char* name) {
  XFileRequester* requester = XFileRequester::GetExisting();
  editor->OnEvent(XEvent::Ints(XEV_CLICK, starter, 0, 0));
  if (!requester->IsOpen()) return false;
  requester->GetNameLine()->SetCaption(name);
  requester->OnEvent(XEvent::Ints(XEV_CLICK, requester->GetOkButton(), 0, 0));
  XMessageBox* box = XMessageBox::GetExisting();
  // A box while the requester is still open is its question about replacing, answered with yes. A
  // box that appears once the requester has closed is left open for the caller to find.
  if (requester->IsOpen() && box->IsOpen()) box->Close(true);  // replace the old file
  // Still open means the name was not taken; it is dismissed so that the next answer starts from a
  // closed requester.
  if (requester->IsOpen()) requester->Close(false, false);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ToolFuzzSession& s = ToolFuzzSession::Get("tools_effect_roundtrip_fuzzer");
  ParticleEditor* editor = XGUIMenu::GetExisting()->GetParticleEditor();
  XMessageBox* box = XMessageBox::GetExisting();
  {
    // The block closes the stream, which flushes the bytes before the editor reads them.
    // Truncating keeps the tail of a longer earlier input out of the file.
    std::ofstream input(s.folder / "save" / "input.xml", std::ios::binary | std::ios::trunc);
    input.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // The session lives on between inputs, so a box left open by an earlier one would pass for a
  // refusal of this one.
  box->Close(false);
  const ParticleEffectTemplate* before = editor->GetTemplate();
  Answer(editor, editor->Control("Load"), "save:input.xml");
  const ParticleEffectTemplate* loaded = editor->GetTemplate();
  // An unchanged template pointer also counts as refused; without that test the effect of an
  // earlier input would be saved and compared.
  if (box->IsOpen() || loaded == nullptr || loaded == before) {
    box->Close(false);
    return 0;  // refused: the effect stays
  }
  Answer(editor, editor->Control("Save"), "save:output.xml");
  // A save that ends in a message box is no finding, as there is no new file to compare.
  if (box->IsOpen()) {
    box->Close(false);
    return 0;
  }
  ParticleEffectTemplate again{BLString("output")};
  // The counts have to agree before the loop below, which uses the same index in both templates.
  if (!again.Load(BLString("save:output.xml")) || again.GetLayerCount() != loaded->GetLayerCount()) {
    std::fprintf(stderr, "%d layers saved, %d read back\n", loaded->GetLayerCount(), again.GetLayerCount());
    std::abort();
  }
  for (int i = 0; i < loaded->GetLayerCount(); ++i) CompareLayers(*loaded->GetLayer(i), *again.GetLayer(i), i);
  return 0;
}
