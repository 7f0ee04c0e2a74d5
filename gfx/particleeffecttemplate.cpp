/*
 * Keeps the description of a particle effect as an ordered list of layer records, and reads and
 * writes it as XML. Load empties the list, appends a default record for each layer element and
 * lets ReadLayer overwrite what the element gives, so an omitted setting mostly keeps its default.
 * WriteLayer is the counterpart and has to use the same element and attribute names. Records name
 * their sub-effects, which are fetched through the particle manager, both after a load and when
 * capacities are worked out. Holding an effect to its particle limit is a separate step,
 * LimitParticles, which Load does not run.
 */
#include "gfx/particleeffecttemplate.h"

#include <algorithm>
#include <cstdio>

#include "baselib/console/console.h"
#include "baselib/strings/blfilepath.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmldeclaration.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "gfx/particlelayer.h"
#include "gfx/particlemanager.h"

namespace {

// The attribute's text as UTF-8, or false when absent.
bool Text(const XmlElement* e, const char* name, BLString& out) {
  const char16_t* t = e->Attribute(name);
  if (t == nullptr) return false;
  out = BLString(t);
  return true;
}

// An absent attribute leaves the field alone, so the caller must have put the default there
// beforehand.
void Float(const XmlElement* e, const char* name, float& field) {
  BLString t;
  if (Text(e, name, t)) field = BLLeadingFloat(t.Text());
}

// Unlike the IfPresent helpers, this gives 0 for an absent attribute: an element that is there
// without its attribute sets the field to 0 instead of keeping the default.
int Int(const XmlElement* e, const char* name) {
  BLString t;
  return Text(e, name, t) ? BLLeadingInt(t.Text()) : 0;
}

void IntIfPresent(const XmlElement* e, const char* name, int32_t& field) {
  BLString t;
  if (Text(e, name, t)) field = BLLeadingInt(t.Text());
}

void BoolIfPresent(const XmlElement* e, const char* name, bool& field) {
  BLString t;
  if (Text(e, name, t)) field = BLLeadingInt(t.Text()) != 0;
}

// A name of the record; names of 1024 bytes or more are refused (the field keeps its value).
void Name(const XmlElement* e, const char* name, BLString& field, const BLString& file) {
  BLString t;
  if (!Text(e, name, t)) return;
  if (t.Length() > EmitterLayerDesc::kMaxName) {
    LogPrintf("?ParticleEffectTemplate::Load(\"%s\"): %s of %d bytes refused", file.Text(), name, t.Length());
    return;
  }
  field = t;
}

// A missing component becomes 0, alpha included. A value keeps its low eight bits, so 300 is
// stored as 44.
void ReadColour(const XmlElement* e, uint8_t* c) {
  c[0] = static_cast<uint8_t>(Int(e, "r"));
  c[1] = static_cast<uint8_t>(Int(e, "g"));
  c[2] = static_cast<uint8_t>(Int(e, "b"));
  c[3] = static_cast<uint8_t>(Int(e, "a"));
}

// A curve element; false when it is absent or says it has no keys (its default applies then).
bool Curve(const XmlElement* e, ParticleCurve& c, const BLString& file) {
  if (e == nullptr) return false;
  int n = Int(e, "numValues");
  if (n == 0) return false;
  if (n < 0 || n > ParticleCurve::kMaxKeys) {
    LogPrintf("?ParticleEffectTemplate::Load(\"%s\"): %s numValues %d is not 1 to %d", file.Text(),
              BLString(e->Value()).Text(), n, ParticleCurve::kMaxKeys);
    // A count of 12 is read as 10 and a count of -3 as 1, which keeps the loop below inside the
    // key array.
    n = std::clamp(n, 1, static_cast<int>(ParticleCurve::kMaxKeys));
  }
  c.count = n;
  Float(e, "scale", c.scale);
  // Keys are the attributes v0, v1 and so on; one that is missing keeps the value the record had
  // at that index.
  for (int i = 0; i < n; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "v%d", i);
    Float(e, key, c.keys[i]);
  }
  return true;
}

// Makes a two-key curve from a start and an end value, with the larger as the scale and the keys
// relative to it. A size from 2 to 4 gives scale 4 and keys 0.5 and 1, which evaluate to 2 at
// birth, 3 halfway and 4 at the end.
void DefaultCurve(ParticleCurve& c, float start, float end) {
  float m = start > end ? start : end;
  c.count = 2;
  // The keys are found by dividing by the larger value, so zero needs its own curve.
  if (m == 0.0f) {
    c.scale = 1.0f;
    c.keys[0] = c.keys[1] = 0.0f;
    return;
  }
  c.scale = m;
  c.keys[0] = start * (1.0f / m);
  c.keys[1] = end * (1.0f / m);
}

void SetFloat(XmlElement* e, const char* name, float v) {
  // The longest text of a float under %f has a sign, 39 digits, a point and six decimals, 47
  // characters, so the buffer holds any value. Six decimals are also all the precision the file
  // keeps.
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
  e->SetAttribute(name, text);
}

void SetInt(XmlElement* e, const char* name, int v) { e->SetAttribute(name, v); }

void SetCurve(XmlElement* parent, const char* name, const ParticleCurve& c) {
  XmlElement e(name);
  SetInt(&e, "numValues", c.count);
  SetFloat(&e, "scale", c.scale);
  // The count is written as it stands, but the loop also stops at kMaxKeys, so it does not read
  // past the array.
  for (int i = 0; i < c.count && i < ParticleCurve::kMaxKeys; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "v%d", i);
    SetFloat(&e, key, c.keys[i]);
  }
  parent->InsertEndChild(e);
}

}  // namespace

ParticleEffectTemplate::ParticleEffectTemplate(const BLString& name) : mName(name), mFileName("") {}

ParticleEffectTemplate::~ParticleEffectTemplate() { Clear(); }

// The list holds plain pointers to records the template owns, so each record is deleted before the
// nodes that lead to it are dropped.
void ParticleEffectTemplate::Clear() {
  for (auto* n = mLayers.GetHead(); n != nullptr; n = n->next) delete n->value;
  mLayers.Clear();
  mCount = 0;
}

// Walks the list from its head and gives null for an index outside it. The pointer leads to the
// template's own record and is good until that layer is removed or the list is cleared.
EmitterLayerDesc* ParticleEffectTemplate::GetLayer(int index) const {
  if (index < 0) return nullptr;
  auto* n = mLayers.GetHead();
  for (int i = 0; n != nullptr && i < index; ++i) n = n->next;
  return n != nullptr ? n->value : nullptr;
}

void ParticleEffectTemplate::AddLayer() {
  auto* layer = new (std::nothrow) EmitterLayerDesc();
  // If the record or its list node cannot be allocated, the list and the count stay as they were;
  // deleting a null record does nothing.
  if (layer == nullptr || mLayers.Append(layer) == nullptr) {
    delete layer;
    return;
  }
  ++mCount;
  // The record was appended, so its index is the last one; its defaults must be in place before
  // ReadLayer runs, which overwrites only part of them.
  ResetLayer(mCount - 1);
}

// The layers behind the removed one move down: after removing index 1, the former layer 2 answers
// to index 1.
void ParticleEffectTemplate::RemoveLayer(int index) {
  auto* n = mLayers.GetHead();
  for (int i = 0; n != nullptr && i < index; ++i) n = n->next;
  // A negative index needs its own test: the loop does not run for it, and n would still point to
  // the first layer.
  if (index < 0 || n == nullptr) {
    LogPrintf("?ParticleEffectTemplate::RemoveLayer(%d): no such layer", index);
    return;
  }
  // The record is reached through its node, so it has to be deleted before the node is removed.
  delete n->value;
  mLayers.RemoveAt(n);
  --mCount;
}

void ParticleEffectTemplate::ResetLayer(int index) {
  if (EmitterLayerDesc* l = GetLayer(index)) l->SetDefaults(index);
}

void ParticleEffectTemplate::SetLayer(int index, const EmitterLayerDesc& layer) {
  if (EmitterLayerDesc* l = GetLayer(index)) *l = layer;
}

// False comes back only for a file that was read but has no effect element. A missing or
// unreadable file gives true with no layers, and mFileRead tells that case apart. The former
// layers are gone whatever the outcome.
bool ParticleEffectTemplate::Load(const BLString& fileName) {
  mFileName = fileName;
  Clear();
  XmlDocument doc(fileName.Text());
  mFileRead = doc.LoadFile();
  if (mFileRead) {
    XmlElement* effect = doc.FirstChildElement("effect");
    if (effect == nullptr) {
      LogPrintf("?ParticleEffectTemplate::Load(\"%s\"): invalid emitter file", fileName.Text());
      return false;
    }
    // The layers keep the order of their elements in the file, and that order is their index.
    for (XmlElement* e = effect->FirstChildElement("layer"); e != nullptr; e = e->NextSiblingElement("layer")) {
      AddLayer();
      ReadLayer(mCount - 1, e);
    }
  } else if (doc.ErrorId() != XmlDocument::kErrorOpeningFile) {
    // A file that is there but cannot be read gives an empty effect, said once.
    LogPrintf("?ParticleEffectTemplate::Load(\"%s\"): %s", fileName.Text(), BLString(doc.ErrorDesc()).Text());
  } else {
    // A missing file gives an empty effect too (prototypes and scripts rely on a template).
    LogPrintf("!ParticleEffectTemplate::Load(\"%s\"): no such file; the effect is empty", fileName.Text());
  }
  PreloadSubEffects();
  return true;
}

// Absence means different things here. Most elements leave the default when missing; rotation,
// shader, restart, emitter and fullinit are switches by their mere presence, and missing means
// off. The curves come after the plain start and end values because they fall back on them, so
// those have to be read first.
void ParticleEffectTemplate::ReadLayer(int index, const XmlElement* layer) {
  EmitterLayerDesc* d = GetLayer(index);
  if (d == nullptr || layer == nullptr) return;
  const BLString& file = mFileName;
  auto child = [layer](const char* name) { return layer->FirstChildElement(name); };
  if (const XmlElement* e = child("birthrate")) Float(e, "value", d->birthRate);
  if (const XmlElement* e = child("priority")) IntIfPresent(e, "value", d->priority);
  if (const XmlElement* e = child("radius")) {
    Float(e, "x", d->radius[0]);
    Float(e, "y", d->radius[1]);
    Float(e, "z", d->radius[2]);
  }
  if (const XmlElement* e = child("speed")) {
    Float(e, "start", d->startSpeed);
    Float(e, "end", d->endSpeed);
    Float(e, "variation", d->speedVariation);
  }
  if (const XmlElement* e = child("direction")) {
    // An element without the worldspace attribute turns the flag off, while missing x, y or z keep
    // the record's values.
    d->directionWorld = Int(e, "worldspace") != 0;
    Float(e, "x", d->direction[0]);
    Float(e, "y", d->direction[1]);
    Float(e, "z", d->direction[2]);
    Float(e, "vx", d->directionVariation[0]);
    Float(e, "vy", d->directionVariation[1]);
    Float(e, "vz", d->directionVariation[2]);
  }
  if (const XmlElement* e = child("rotation")) {
    d->rotationEnabled = true;
    Float(e, "startspeed", d->rotStartSpeed);
    Float(e, "startvar", d->rotStartVariation);
    Float(e, "endspeed", d->rotEndSpeed);
    Float(e, "endvar", d->rotEndVariation);
    BoolIfPresent(e, "randomStart", d->randomStartAngle);
  } else {
    d->rotationEnabled = false;
  }
  if (const XmlElement* e = child("gravity")) {
    Float(e, "x", d->gravity[0]);
    Float(e, "y", d->gravity[1]);
    Float(e, "z", d->gravity[2]);
  }
  if (const XmlElement* e = child("distort")) d->distortEnabled = Int(e, "value") != 0;
  if (const XmlElement* e = child("distortion")) {
    Float(e, "sx", d->distortStart[0]);
    Float(e, "sy", d->distortStart[1]);
    Float(e, "sz", d->distortStart[2]);
    Float(e, "ex", d->distortEnd[0]);
    Float(e, "ey", d->distortEnd[1]);
    Float(e, "ez", d->distortEnd[2]);
  }
  if (const XmlElement* e = child("size")) {
    Float(e, "start", d->startSize);
    Float(e, "startvariation", d->startSizeVariation);
    Float(e, "end", d->endSize);
    Float(e, "endvariation", d->endSizeVariation);
  }
  if (const XmlElement* e = child("lifetime")) {
    Float(e, "time", d->lifetime);
    Float(e, "variation", d->lifetimeVariation);
  }
  if (const XmlElement* e = child("startcolor")) ReadColour(e, d->startColor);
  if (const XmlElement* e = child("endcolor")) ReadColour(e, d->endColor);
  if (const XmlElement* e = child("maxparticles")) {
    d->maxParticles = Int(e, "count");
    // Only the upper end is cut. A negative count stays in the record and counts as no particles
    // in the capacity sums.
    if (d->maxParticles > EmitterLayerDesc::kMaxParticles) {
      LogPrintf("?ParticleEffectTemplate::Load(\"%s\"): maxparticles %d cut to %d", file.Text(), d->maxParticles,
                EmitterLayerDesc::kMaxParticles);
      d->maxParticles = EmitterLayerDesc::kMaxParticles;
    }
  }
  if (const XmlElement* e = child("blending")) d->blending = Int(e, "mode");
  if (const XmlElement* e = child("Shape")) d->shape = Int(e, "Shape");
  if (const XmlElement* e = child("Collision")) d->collision = Int(e, "Collision");
  if (const XmlElement* e = child("Type")) d->type = Int(e, "Type");
  if (const XmlElement* e = child("Enabled")) d->enabled = Int(e, "Enabled") != 0;
  if (const XmlElement* e = child("TexName")) {
    // Without its attribute the name is empty; a refused one keeps the default.
    d->texture = e->Attribute("TexName") != nullptr ? kDefaultParticleTexture : "";
    Name(e, "TexName", d->texture, file);
  } else {
    d->texture = kDefaultParticleTexture;
  }
  if (const XmlElement* e = child("shader")) {
    d->shaderEnabled = true;
    // Cleared first, so a missing or refused name leaves the shader name empty instead of an
    // earlier one.
    d->shader = "";
    Name(e, "name", d->shader, file);
  } else {
    d->shaderEnabled = false;
    d->shader = "";
  }
  if (const XmlElement* e = child("restart")) {
    d->restartEnabled = true;
    Float(e, "delay", d->restartDelay);
    Float(e, "delayvar", d->restartDelayVariation);
  } else {
    d->restartEnabled = false;
    // Both delays go back to zero with the switch, so no default delay is left behind in a layer
    // that does not restart.
    d->restartDelay = d->restartDelayVariation = 0.0f;
  }
  if (const XmlElement* e = child("delay")) Float(e, "time", d->startDelay);
  if (const XmlElement* e = child("invisible")) {
    BoolIfPresent(e, "computealways", d->computeAlways);
    // Reset before reading because WriteLayer omits stayalive when computealways is set; an
    // element without it thus means 0, not the default.
    d->stayAlive = 0.0f;
    Float(e, "stayalive", d->stayAlive);
  }
  d->fullInit = child("fullinit") != nullptr;
  if (const XmlElement* e = child("center")) {
    Float(e, "x", d->center[0]);
    Float(e, "y", d->center[1]);
    Float(e, "z", d->center[2]);
  }
  if (const XmlElement* e = child("emitter")) {
    d->subEffectEnabled = true;
    // As with the shader, a refused name leaves this empty. The switch stays on, but an empty name
    // counts as no sub-effect in SlotCapacity and PreloadSubEffects.
    d->subEffect = "";
    Name(e, "name", d->subEffect, file);
  } else {
    d->subEffectEnabled = false;
    d->subEffect = "";
  }
  ParticleCurve* colours[4] = {&d->red, &d->green, &d->blue, &d->alpha};
  const char* colourNames[4] = {"colorRed", "colorGreen", "colorBlue", "colorAlpha"};
  for (int i = 0; i < 4; ++i) {
    // A colour curve in the file wins. Otherwise the start and end colours become a two-key curve
    // with scale 255: a red of 51 gives the key 0.2, which evaluates to 51 again.
    if (Curve(child(colourNames[i]), *colours[i], file)) continue;
    colours[i]->count = 2;
    colours[i]->scale = 255.0f;
    colours[i]->keys[0] = static_cast<float>(d->startColor[i]) / 255.0f;
    colours[i]->keys[1] = static_cast<float>(d->endColor[i]) / 255.0f;
  }
  if (const XmlElement* e = child("alignment")) d->alignment = Int(e, "type");
  // The curves newsize and newspeed take precedence over the start and end values of size and
  // speed, which serve only when the curve is missing or has no keys.
  if (!Curve(child("newsize"), d->size, file)) DefaultCurve(d->size, d->startSize, d->endSize);
  if (!Curve(child("newspeed"), d->speed, file)) DefaultCurve(d->speed, d->startSpeed, d->endSpeed);
  if (const XmlElement* e = child("flipTex")) {
    BoolIfPresent(e, "u", d->flipU);
    BoolIfPresent(e, "v", d->flipV);
  }
  if (const XmlElement* e = child("detail")) IntIfPresent(e, "value", d->detail);
  if (const XmlElement* e = child("haze")) BoolIfPresent(e, "enabled", d->haze);
}

// Writes one record as a layer element. Rotation, shader, restart, fullinit and emitter are
// written only when they are on, because ReadLayer takes the element itself as the switch: writing
// one with empty values would turn it on at the next load. An index without a layer writes
// nothing.
void ParticleEffectTemplate::WriteLayer(int index, XmlElement* parent) const {
  const EmitterLayerDesc* d = GetLayer(index);
  if (d == nullptr || parent == nullptr) return;
  XmlElement layer("layer");
  auto add = [&layer](const XmlElement& e) { layer.InsertEndChild(e); };
  {
    XmlElement e("birthrate");
    SetFloat(&e, "value", d->birthRate);
    add(e);
  }
  {
    XmlElement e("priority");
    // The priority goes out as a float text, 5 as 5.000000, and ReadLayer takes the leading
    // integer from it.
    SetFloat(&e, "value", static_cast<float>(d->priority));
    add(e);
  }
  {
    XmlElement e("radius");
    SetFloat(&e, "x", d->radius[0]);
    SetFloat(&e, "y", d->radius[1]);
    SetFloat(&e, "z", d->radius[2]);
    add(e);
  }
  {
    XmlElement e("speed");
    SetFloat(&e, "start", d->startSpeed);
    SetFloat(&e, "end", d->endSpeed);
    SetFloat(&e, "variation", d->speedVariation);
    add(e);
  }
  {
    XmlElement e("direction");
    SetInt(&e, "worldspace", d->directionWorld ? 1 : 0);
    SetFloat(&e, "x", d->direction[0]);
    SetFloat(&e, "y", d->direction[1]);
    SetFloat(&e, "z", d->direction[2]);
    SetFloat(&e, "vx", d->directionVariation[0]);
    SetFloat(&e, "vy", d->directionVariation[1]);
    SetFloat(&e, "vz", d->directionVariation[2]);
    add(e);
  }
  {
    XmlElement e("gravity");
    SetFloat(&e, "x", d->gravity[0]);
    SetFloat(&e, "y", d->gravity[1]);
    SetFloat(&e, "z", d->gravity[2]);
    add(e);
  }
  if (d->rotationEnabled) {
    XmlElement e("rotation");
    SetFloat(&e, "startspeed", d->rotStartSpeed);
    SetFloat(&e, "startvar", d->rotStartVariation);
    SetFloat(&e, "endspeed", d->rotEndSpeed);
    SetFloat(&e, "endvar", d->rotEndVariation);
    SetInt(&e, "randomStart", d->randomStartAngle ? 1 : 0);
    add(e);
  }
  {
    XmlElement e("distort");
    SetInt(&e, "value", d->distortEnabled ? 1 : 0);
    add(e);
  }
  {
    XmlElement e("distortion");
    SetFloat(&e, "sx", d->distortStart[0]);
    SetFloat(&e, "sy", d->distortStart[1]);
    SetFloat(&e, "sz", d->distortStart[2]);
    SetFloat(&e, "ex", d->distortEnd[0]);
    SetFloat(&e, "ey", d->distortEnd[1]);
    SetFloat(&e, "ez", d->distortEnd[2]);
    add(e);
  }
  {
    XmlElement e("size");
    SetFloat(&e, "start", d->startSize);
    SetFloat(&e, "startvariation", d->startSizeVariation);
    SetFloat(&e, "end", d->endSize);
    SetFloat(&e, "endvariation", d->endSizeVariation);
    add(e);
  }
  {
    XmlElement e("lifetime");
    SetFloat(&e, "time", d->lifetime);
    SetFloat(&e, "variation", d->lifetimeVariation);
    add(e);
  }
  // The two colours are written besides the colour curves further down. On loading the curves win,
  // so changing only a start or end colour in the record does not change the curve that is read
  // back.
  const uint8_t* colours[2] = {d->startColor, d->endColor};
  const char* colourNames[2] = {"startcolor", "endcolor"};
  for (int i = 0; i < 2; ++i) {
    XmlElement e(colourNames[i]);
    SetInt(&e, "r", colours[i][0]);
    SetInt(&e, "g", colours[i][1]);
    SetInt(&e, "b", colours[i][2]);
    SetInt(&e, "a", colours[i][3]);
    add(e);
  }
  // This table and the attribute names below belong together by index: maxparticles goes with
  // count, blending with mode. An entry added to one needs its partner at the same place in the
  // other, and the loop bound raised.
  const std::pair<const char*, int> ints[4] = {
      {"maxparticles", d->maxParticles}, {"blending", d->blending}, {"Shape", d->shape}, {"Collision", d->collision}};
  const char* intAttributes[4] = {"count", "mode", "Shape", "Collision"};
  for (int i = 0; i < 4; ++i) {
    XmlElement e(ints[i].first);
    SetInt(&e, intAttributes[i], ints[i].second);
    add(e);
  }
  {
    XmlElement e("TexName");
    e.SetAttribute("TexName", d->texture.Text());
    add(e);
  }
  {
    XmlElement e("Type");
    SetInt(&e, "Type", d->type);
    add(e);
  }
  {
    XmlElement e("Enabled");
    SetInt(&e, "Enabled", d->enabled ? 1 : 0);
    add(e);
  }
  if (d->shaderEnabled) {
    XmlElement e("shader");
    e.SetAttribute("name", d->shader.Text());
    add(e);
  }
  if (d->restartEnabled) {
    XmlElement e("restart");
    SetFloat(&e, "delay", d->restartDelay);
    SetFloat(&e, "delayvar", d->restartDelayVariation);
    add(e);
  }
  {
    XmlElement e("delay");
    SetFloat(&e, "time", d->startDelay);
    add(e);
  }
  {
    XmlElement e("invisible");
    SetInt(&e, "computealways", d->computeAlways ? 1 : 0);
    // With computealways set the stay-alive time is not stored, and a reload gives 0 for it.
    if (!d->computeAlways) SetFloat(&e, "stayalive", d->stayAlive);
    add(e);
  }
  if (d->fullInit) add(XmlElement("fullinit"));
  {
    XmlElement e("center");
    SetFloat(&e, "x", d->center[0]);
    SetFloat(&e, "y", d->center[1]);
    SetFloat(&e, "z", d->center[2]);
    add(e);
  }
  if (d->subEffectEnabled) {
    XmlElement e("emitter");
    e.SetAttribute("name", d->subEffect.Text());
    add(e);
  }
  SetCurve(&layer, "colorRed", d->red);
  SetCurve(&layer, "colorGreen", d->green);
  SetCurve(&layer, "colorBlue", d->blue);
  SetCurve(&layer, "colorAlpha", d->alpha);
  {
    XmlElement e("alignment");
    SetInt(&e, "type", d->alignment);
    add(e);
  }
  // Like the colours, size and speed are stored twice, as start and end values above and as curves
  // here. A change meant to survive a reload has to reach the curve, since that is what ReadLayer
  // prefers.
  SetCurve(&layer, "newsize", d->size);
  SetCurve(&layer, "newspeed", d->speed);
  {
    XmlElement e("flipTex");
    SetInt(&e, "u", d->flipU ? 1 : 0);
    SetInt(&e, "v", d->flipV ? 1 : 0);
    add(e);
  }
  {
    XmlElement e("detail");
    SetInt(&e, "value", d->detail);
    add(e);
  }
  {
    XmlElement e("haze");
    SetInt(&e, "enabled", d->haze ? 1 : 0);
    add(e);
  }
  parent->InsertEndChild(layer);
}

bool ParticleEffectTemplate::Save(const BLString& fileName) {
  XmlDocument doc(fileName.Text());
  doc.LinkEndChild(new XmlDeclaration("1.0", "", ""));
  XmlElement effect("effect");
  effect.SetAttribute("version", "0.1");
  // The layers are written in list order, so a saved effect loads with the same indices.
  for (int i = 0; i < mCount; ++i) WriteLayer(i, &effect);
  doc.InsertEndChild(effect);
  // The file is written before the manager is asked to reload the effect, so that a reload from
  // disk finds the new contents. The request is made even when saving failed; the return value
  // reports the saving alone.
  const bool saved = doc.SaveFile();
  const BLFilePath path(fileName);
  ParticleManager::GetInstance()->ReloadParticleEffect(path.mName);
  return saved;
}

namespace {

// What one slot of the layer holds: 1, or for a sub-effect layer its sub-effect's capacity.
long SlotCapacity(const EmitterLayerDesc& d, const BLString& own, int depth) {
  // The depth test also ends cycles over several effects: where A names B and B names A, the
  // nesting stops at kMaxDepth and the slot there counts as 1.
  if (!d.subEffectEnabled || d.subEffect.IsEmpty() || depth + 1 >= ParticleLayer::kMaxDepth) return 1;
  // A layer naming its own effect nests down to the limit.
  const ParticleEffectTemplate* sub =
      d.subEffect == own ? nullptr : ParticleManager::GetInstance()->LoadParticleEffect(d.subEffect);
  // A sub-effect that is this very effect, or that the manager does not deliver, has no figure to
  // ask for, so a single slot is charged with the whole allowance.
  const long inner = sub != nullptr ? sub->GetParticleCapacity(depth + 1) : ParticleEffectTemplate::kMaxEffectParticles;
  // A sub-effect without particles has capacity 0. The floor of 1 keeps the division in
  // LimitParticles from dividing by zero.
  return std::max(1L, inner);
}

}  // namespace

// Sums slots times the capacity of a slot over the layers: a layer of 10 slots, each holding a
// sub-effect of 50 particles, counts 500. The sum stops once it is past the limit, and the result
// is capped at one above it, so a caller can still tell a full effect from one that is over.
long ParticleEffectTemplate::GetParticleCapacity(int depth) const {
  long total = 0;
  for (auto* n = mLayers.GetHead(); n != nullptr && total <= kMaxEffectParticles; n = n->next) {
    const EmitterLayerDesc* d = n->value;
    total += static_cast<long>(std::max(0, d->maxParticles)) * SlotCapacity(*d, mName, depth);
  }
  return std::min(total, kMaxEffectParticles + 1);
}

// Shares the allowance out in layer order, so the first layers keep their particles and later ones
// bear the cut. With 1000 left and 300 per slot, a layer of 5 is cut to 3 and leaves 100 for those
// after it. Returns whether a record was changed.
bool ParticleEffectTemplate::LimitParticles() {
  long left = kMaxEffectParticles;
  bool cut = false;
  int index = 0;
  for (auto* n = mLayers.GetHead(); n != nullptr; n = n->next, ++index) {
    EmitterLayerDesc* d = n->value;
    const long per = SlotCapacity(*d, mName, 0);
    // The division rounds down, so the slots granted times their capacity stay within what is left
    // and the remainder does not go below zero.
    const long allowed = left / per;
    if (d->maxParticles > allowed) {
      LogPrintf("?ParticleEffectTemplate::Load(\"%s\"): layer %d cut from %d to %ld particles (an effect holds at "
                "most %ld)", mFileName.Text(), index, d->maxParticles, allowed, kMaxEffectParticles);
      d->maxParticles = static_cast<int32_t>(allowed);
      cut = true;
    }
    left -= static_cast<long>(std::max(0, d->maxParticles)) * per;
  }
  return cut;
}

// Has the manager load the sub-effects the layers name, and returns true if one of those has a
// layer with a sub-effect of its own, that is, nesting beyond one level. Load uses it for the
// loading and ignores the answer.
bool ParticleEffectTemplate::PreloadSubEffects() const {
  bool nested = false;
  for (auto* n = mLayers.GetHead(); n != nullptr; n = n->next) {
    const EmitterLayerDesc* d = n->value;
    // A layer naming its own effect is skipped, since this runs at the end of Load and would ask
    // for the template being loaded.
    if (!d->subEffectEnabled || d->subEffect.IsEmpty() || d->subEffect == mName) continue;
    ParticleEffectTemplate* sub = ParticleManager::GetInstance()->LoadParticleEffect(d->subEffect);
    for (int i = 0; sub != nullptr && i < sub->GetLayerCount(); ++i)
      if (sub->GetLayer(i)->subEffectEnabled) nested = true;
  }
  return nested;
}
