/*
 * Holds a post processor's variables as text in one map and fills it in two steps. Initialize
 * opens the map while InitVariables defines names through SetVariable, then closes it and lets the
 * configuration file override values. From then on an unknown name is logged and ignored. The
 * file's values go straight into the map without OnVariableChanged, which only a SetVariable on
 * the closed map calls.
 */
#include "gfx/vpostprocessor.h"

#include <cstdio>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"

VPostProcessor::VPostProcessor(const char* name, const char16_t* configuration)
    : mName(name), mConfiguration(configuration != nullptr ? configuration : u"") {}

VPostProcessor::~VPostProcessor() = default;

// Calls the pure virtual InitVariables, so it has to run on the finished object and not from this
// class's constructor.
void VPostProcessor::Initialize() {
  LogPrintf("Initializing post processor '%s'", mName.Text());
  mOpen = true;
  InitVariables();
  mOpen = false;
  ReadConfiguration(mConfiguration);
}

void VPostProcessor::ReadConfiguration(const BLWString& path) {
  const BLString p(path.Text());
  BLFileSystem* fs = BLFileSystem::GetExisting();
  // An empty path is normal, as the constructor turns a null configuration into one; the defaults
  // then stay.
  if (path.IsEmpty() || fs == nullptr || !fs->Exists(path)) {
    LogPrintf(" * Skipping config file");
    return;
  }
  XmlDocument doc(path.Text());
  if (!doc.LoadFile()) {
    LogPrintf("?PostProcessor::Initialize(): config file '%s' not found", p.Text());
    return;
  }
  LogPrintf(" * Parsing '%s'", p.Text());
  XmlElement* root = nullptr;
  for (XmlElement* e = doc.FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
    if (BLWStrICmp(e->Value(), u"postprocessor") == 0) {
      root = e;
      break;
    }
  if (root == nullptr) {
    LogPrintf("?PostProcessor::Initialize(): missing 'postprocessor' tag in '%s'", p.Text());
    return;
  }
  int version = 0;
  if (root->Attribute("version", &version) == nullptr) {
    LogPrintf("?PostProcessor::Initialize(): missing 'version' attribute of 'postprocessor' tag in '%s'", p.Text());
    return;
  }
  // An older file is still read after a warning, a newer one is refused: with kVersion 1, version
  // 0 passes and version 2 does not.
  if (version < kVersion) {
    LogPrintf("!PostProcessor::Initialize(): '%s' has outdated version '%d' should be '%d'", p.Text(), version, kVersion);
  } else if (version > kVersion) {
    LogPrintf("?PostProcessor::Initialize(): '%s' has invalid version '%d' should be '%d'", p.Text(), version, kVersion);
    return;
  }
  // A faulty element costs only itself, and the values already taken stay. If a name occurs twice,
  // the last value wins.
  for (XmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    if (BLWStrICmp(e->Value(), u"variable") != 0) {
      LogPrintf("!PostProcessor::Initialize(): unrecognized '%s' tag in '%s'", BLString(e->Value()).Text(), p.Text());
      continue;
    }
    const char16_t* name = e->Attribute("name");
    if (name == nullptr) {
      LogPrintf("!PostProcessor::Initialize(): missing 'name' attribute of 'variable' tag in '%s'", p.Text());
      continue;
    }
    const BLString variable(name);
    const char16_t* value = e->Attribute("value");
    if (value == nullptr) {
      LogPrintf("!PostProcessor::Initialize(): missing 'value' attribute of 'variable'(%s) tag in '%s'", variable.Text(),
                p.Text());
      continue;
    }
    auto* n = mVariables.Find(variable);
    if (n == nullptr) {
      LogPrintf("!PostProcessor::Initialize(): unrecognized variable '%s' in '%s'", variable.Text(), p.Text());
      continue;
    }
    n->value = BLString(value);
  }
}

void VPostProcessor::SetVariable(const BLString& name, const BLString& value) {
  if (auto* n = mVariables.Find(name)) {
    n->value = value;
    // The value is stored first, so the handler can read the new one with GetVariable.
    if (!mOpen) OnVariableChanged(name);
    return;
  }
  if (mOpen) {
    mVariables.Insert(name, value);
    return;
  }
  LogPrintf("!VPostProcessor::SetVariable(): unrecognized variable '%s'", name.Text());
}

void VPostProcessor::SetVariableInt(const BLString& name, int value) { SetVariable(name, BLString::Printf("%d", value)); }

void VPostProcessor::SetVariableFloat(const BLString& name, float value) {
  // "%f" keeps six decimals, so 0.0000001 is stored as "0.000000".
  SetVariable(name, BLString::Printf("%f", static_cast<double>(value)));
}

BLString VPostProcessor::GetVariable(const BLString& name) const {
  auto* n = mVariables.Find(name);
  // A variable may itself hold the text "null"; HasVariable tells the two cases apart.
  return n != nullptr ? n->value : BLString("null");
}

int VPostProcessor::GetVariableInt(const BLString& name) const { return BLLeadingInt(GetVariable(name).Text()); }

float VPostProcessor::GetVariableFloat(const BLString& name) const { return BLLeadingFloat(GetVariable(name).Text()); }

bool VPostProcessor::HasVariable(const BLString& name) const { return mVariables.Find(name) != nullptr; }

bool VPostProcessor::PrintConfiguration() const {
  ConPrintf("postprocessor: configuration of processor '%s'", mName.Text());
  for (auto* n = mVariables.First(); n != nullptr; n = mVariables.Next(n))
    ConPrintf(" - %s = %s", n->key.Text(), n->value.Text());
  return true;
}
