// Starting processes: reading a script file, preparing its text (namespace,
// PROCESS_ID, object declarations rewritten into classes), the prepared-text
// cache of mission scripts, and loading the text into the interpreter.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Scripting/scriptinstance.h"
#include "Scripting/scriptscheduler.h"
#include "Scripting/scripttoken.h"
#include "app/registrations/constantvalues.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/console/console.h"
#include "baselib/strings/blfilepath.h"
#include "baselib/core/randomgenerator.h"

struct Scriptscheduler::Names {
  BLString namespaceName;
  BLString sourceName;
};

namespace {

// Reads a whole file through the file system; false when it cannot be opened.
bool ReadFile(const BLWString& name, std::string* bytes) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (!fs) return false;
  BLFile* file = fs->Open(name, BLFM_READ);
  if (!file) return false;
  if (file->HasError()) {
    fs->Close(file);
    return false;
  }
  int32_t size = file->GetSize();
  bytes->assign(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  int32_t got = size > 0 ? file->Read(bytes->data(), size) : 0;
  bytes->resize(got > 0 ? static_cast<size_t>(got) : 0);
  fs->Close(file);
  return true;
}

bool WriteFile(const BLWString& name, const std::string& bytes) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (!fs) return false;
  BLFile* file = fs->Open(name, BLFM_WRITE);
  if (!file) return false;
  bool ok = !file->HasError() &&
            file->Write(bytes.data(), static_cast<int32_t>(bytes.size())) == static_cast<int32_t>(bytes.size());
  fs->Close(file);
  return ok;
}

uint32_t CheckValue(const std::string& bytes) {
  RandomGenerator generator;
  generator.Seed(0);
  generator.Hash(bytes.data(), bytes.size());
  return generator.Next();
}

BLString Prepared(const BLString& namespaceName, int pid, const std::string& bytes) {
  std::string text = BLString::Printf(constantvalues::kScriptWrapBegin, namespaceName.c_str(), pid).c_str();
  text += bytes;
  text += constantvalues::kScriptWrapEnd;
  return BLString(text.c_str());
}

void PutWord(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

bool GetWord(const std::string& in, size_t& pos, uint32_t* v) {
  if (pos + 4 > in.size()) return false;
  *v = 0;
  for (int i = 0; i < 4; ++i) *v |= static_cast<uint32_t>(static_cast<unsigned char>(in[pos + i])) << (8 * i);
  pos += 4;
  return true;
}

bool GetText(const std::string& in, size_t& pos, BLString* text) {
  uint32_t length = 0;
  if (!GetWord(in, pos, &length) || length > in.size() - pos) return false;
  std::string s = in.substr(pos, length);
  pos += length;
  *text = BLString(s.c_str());  // assignment from a C text would cut it
  return true;
}

// A script with a zero byte cannot be prepared: the text would end there.
bool HasZeroByte(const std::string& bytes) { return std::memchr(bytes.data(), 0, bytes.size()) != nullptr; }

// Reads a script file's bytes. The start of the message that says why the
// script cannot start (the file's name follows it), or null when it can.
const char* ReadScriptFile(const BLWString& path, std::string* bytes) {
  if (!ReadFile(path, bytes)) return "?Script file not found: ";
  if (HasZeroByte(*bytes)) return "?Script file is damaged (it holds a zero byte): ";
  return nullptr;
}

}  // namespace

Scriptscheduler::Names Scriptscheduler::MakeNames(const BLString& path, const BLString& name) {
  Names names;
  names.namespaceName = BLString::Printf("_%s%x%x", name.c_str(), GetNextPid(), GetTickCounter());
  names.sourceName = BLString::Printf("%s%x%x", path.c_str(), GetNextPid(), GetTickCounter());
  return names;
}

int Scriptscheduler::RunScript(const char* path, int unused, int priority) {
  auto* instance = new ScriptInstance();
  int pid = StartProcess(path, instance, unused, priority);
  if (pid == 0) delete instance;
  return pid;
}

int Scriptscheduler::RunScriptW(const char16_t* path, int unused, int priority) {
  auto* instance = new ScriptInstance();
  int pid = StartProcessW(path, instance, unused, priority);
  if (pid == 0) delete instance;
  return pid;
}

int Scriptscheduler::RunCachedScript(const char16_t* path, int unused, int priority) {
  auto* instance = new ScriptInstance();
  int pid = StartCachedProcess(path, instance, unused, priority);
  if (pid == 0) delete instance;
  return pid;
}

int Scriptscheduler::StartProcess(const char* path, ScriptInstance* instance, int, int priority) {
  BLString p = path ? path : "";
  BLFilePath parts(p);
  Names names = MakeNames(p, parts.mName);
  std::string bytes;
  if (const char* problem = ReadScriptFile(p.ToWide(), &bytes)) {
    LogPrintf("%s%s", problem, p.c_str());
    return 0;
  }
  BLString text = Prepared(names.namespaceName, GetNextPid(), bytes);
  if (!RewriteObjects(text, names.namespaceName)) return 0;
  if (parts.mName == "1") {
    // A debugging dump of the rewritten text.
    BLWString dump = BLWString::Printf(u"%S/%S/%S.pscript", parts.mDevice.c_str(), parts.mDirectory.c_str(),
                                       parts.mName.c_str());
    WriteFile(dump, text.c_str());
  }
  return Launch(instance, p, names, text, priority, false);
}

int Scriptscheduler::StartProcessW(const char16_t* path, ScriptInstance* instance, int, int priority) {
  BLWString wide = path ? path : u"";
  BLString p = wide.ToNarrow();
  BLWFilePath parts(wide);
  Names names = MakeNames(p, parts.mName.ToNarrow());
  std::string bytes;
  if (const char* problem = ReadScriptFile(wide, &bytes)) {
    LogPrintf("%s%S", problem, wide.c_str());
    return 0;
  }
  BLString text = Prepared(names.namespaceName, GetNextPid(), bytes);
  if (!RewriteObjects(text, names.namespaceName)) return 0;
  return Launch(instance, p, names, text, priority, true);
}

int Scriptscheduler::StartCachedProcess(const char16_t* path, ScriptInstance* instance, int, int priority) {
  BLWString wide = path ? path : u"";
  BLString p = wide.ToNarrow();
  BLWFilePath parts(wide);
  BLWString cacheName =
      BLWString::Printf(u"%s%s%s.pscript", parts.mDevice.c_str(), parts.mDirectory.c_str(), parts.mName.c_str());
  Names names = MakeNames(p, parts.mName.ToNarrow());

  std::string cache;
  if (ReadFile(cacheName, &cache)) {
    size_t pos = 0;
    uint32_t stored = 0;
    Names cached;
    BLString cachedText;
    bool readable = GetWord(cache, pos, &stored) && GetText(cache, pos, &cached.sourceName) &&
                    GetText(cache, pos, &cached.namespaceName) && GetText(cache, pos, &cachedText);
    std::string bytes;
    uint32_t current = ReadFile(wide, &bytes) ? CheckValue(bytes) : 0;
    // The cached names are only good while no process of them is loaded.
    if (readable && stored == current && !mInterpreter->HasSource(cached.sourceName.c_str()))
      return Launch(instance, p, cached, cachedText, priority, true);
  }

  std::string bytes;
  if (const char* problem = ReadScriptFile(wide, &bytes)) {
    LogPrintf("%s%S", problem, wide.c_str());
    return 0;
  }
  BLString text = Prepared(names.namespaceName, GetNextPid(), bytes);
  uint32_t check = CheckValue(bytes);
  if (!RewriteObjects(text, names.namespaceName)) return 0;
  std::string out;
  PutWord(out, check);
  for (const BLString* s : {&names.sourceName, &names.namespaceName, &text}) {
    PutWord(out, static_cast<uint32_t>(s->Length()));
    out.append(s->c_str(), static_cast<size_t>(s->Length()));
  }
  WriteFile(cacheName, out);  // without a cache the start goes on
  return Launch(instance, p, names, text, priority, true);
}

int Scriptscheduler::Launch(ScriptInstance* instance, const BLString& path, const Names& names, const BLString& text,
                            int priority, bool wide) {
  if (!instance) return 0;
  mInterpreter->RegisterSource(names.sourceName.c_str(), text.c_str(), static_cast<size_t>(text.Length()),
                               path.c_str(), 0);
  auto* process = new ScriptProcess();
  process->mInstance = instance;
  process->mPid = sNextPid;
  process->mPriority = priority;
  process->mState = SPS_RUNNING;
  process->mLastThink = GetTickCounter();
  process->mNamespaceName = names.namespaceName;
  process->mSourceName = names.sourceName;
  process->mPath = path;
  instance->SetName(names.namespaceName);
  instance->SetProcess(process);
  ++sNextPid;
  mProcesses.Append(process);
  if (Console::IsDebugEnabled()) ConPrintf("Process %s (%i) started", path.c_str(), process->mPid);

  ScriptProcess* previous = mCurrent;
  mCurrent = process;
  int result = 0;
  if (mInterpreter->LoadFile(names.sourceName.c_str())) {
    ++mLiveCount;
    instance->Start();
    result = process->mPid;
  } else {
    if (wide)
      LogPrintf("?Could not load script %S", path.ToWide().c_str());
    else
      LogPrintf("?Could not load script %s", path.c_str());
    mInterpreter->UnloadFile(names.sourceName.c_str());
    mInterpreter->RemoveSource(names.sourceName.c_str());
    // The caller deletes the instance.
    instance->SetProcess(nullptr);
    process->mInstance = nullptr;
    RemoveRecord(process);
  }
  mCurrent = previous;
  return result;
}

bool Scriptscheduler::RewriteObjects(BLString& text, const BLString&) {
  std::vector<ScriptToken> tokens = TokenizeScript(text.c_str());
  std::string out;
  const size_t n = tokens.size();
  int depth = 0;
  int classDepth = 0;
  bool inClass = false;
  int form = 0;
  bool afterTilde = false;
  std::string x;  // object name
  std::string y;  // base name
  auto ieq = [](const BLString& a, const char* b) { return a == b; };
  auto copy = [&](const ScriptToken& t) {
    out += t.leading.c_str();
    out += t.text.c_str();
  };
  auto lineDirective = [](int line) { return "#line " + std::to_string(line) + "\n"; };
  auto incomplete = [&]() {
    LogPrintf("!Incomplete object declaration in script. Script aborted.");
    return false;
  };

  size_t i = 0;
  while (i < n) {
    ScriptToken* t = &tokens[i];
    // Dropped directive lines would move everything after them up: the
    // line numbers of messages stay those of the file.
    if (t->afterDirective && (!t->text.IsEmpty() || !t->leading.IsEmpty())) out += lineDirective(t->line - 1);
    bool atClassDepth = false;  // a "}" back at the depth of the last object header
    size_t consumedTo = i;  // index of the last token this pass handled

    if (t->kind == STK_WORD && ieq(t->text, "template")) {
      LogPrintf("!Usage of \"template\" not allowed in scripts. Script aborted.");
      return false;
    }
    if (t->text == "{") {
      ++depth;
    } else if (t->text == "}") {
      --depth;
      if (depth == classDepth) {
        if (form == 1 || form == 3) {
          if (form == 1) {
            out += "\n\tCLASS_" + x + "() : " + y + "(\"CLASS_" + x + "\", \"" + x + "\") { }";
            out += "\n" + lineDirective(t->line - 1);
          }
          // Close the class: the brace, a ";" after it, and a line end after those.
          copy(*t);
          size_t last = i;
          if (last + 1 < n && tokens[last + 1].text == ";") {
            ++last;
            copy(tokens[last]);
          }
          if (last + 1 < n && tokens[last + 1].kind == STK_OTHER) {
            ++last;
            copy(tokens[last]);
          }
          out += "\nCLASS_" + x + " " + x + ";\n";
          out += lineDirective(tokens[last].line);
          tokens[last].text = "";
          tokens[last].leading = "";
          form = 4;
          inClass = false;
          i = last;
          t = &tokens[i];
          consumedTo = i;
          atClassDepth = true;
        } else {
          inClass = false;
          atClassDepth = true;
        }
      }
    }
    if (!atClassDepth && inClass && t->kind == STK_WORD && (ieq(t->text, "protected") || ieq(t->text, "private"))) {
      if (i + 2 >= n) return incomplete();
      i += 2;
      t = &tokens[i];
      consumedTo = i;
    }
    // Object declarations, uses of the object name, everything else.
    if (t->kind == STK_WORD && ieq(t->text, "object")) {
      if (i + 3 >= n) return incomplete();
      const ScriptToken& name = tokens[i + 1];
      out += lineDirective(t->line - 1);
      out += t->leading.c_str();
      out += "class CLASS_";
      out += name.text.c_str();
      x = name.text.c_str();
      out += " : ";
      const ScriptToken& base = tokens[i + 3];
      y = base.text.c_str();
      out += " public ";
      copy(base);
      size_t k = i + 4;
      while (k < n && tokens[k].text != "{") copy(tokens[k++]);
      if (k >= n) return incomplete();
      const ScriptToken& brace = tokens[k];
      copy(brace);
      int l = brace.line;
      if (k + 1 < n && tokens[k + 1].kind == STK_OTHER && brace.spaced) {
        ++k;
        copy(tokens[k]);
        l = tokens[k].line + 1;
      }
      out += "\npublic:\n" + lineDirective(l - 1);
      classDepth = depth;
      ++depth;
      inClass = true;
      form = 1;
      consumedTo = k;
    } else if (!x.empty() && ieq(t->text, x.c_str())) {
      out += t->leading.c_str();
      out += "CLASS_" + x;
      if (!afterTilde && i + 2 < n && tokens[i + 1].text == "(" && tokens[i + 2].text == ")") {
        if (i + 3 < n && tokens[i + 3].text == ";") {
          form = 2;  // a declared constructor
        } else {
          copy(tokens[i + 1]);
          copy(tokens[i + 2]);
          size_t k = i + 3;
          if (k < n && tokens[k].kind == STK_OTHER) {
            copy(tokens[k]);
            ++k;
          }
          if (k < n) {
            if (tokens[k].text == "{") ++depth;
            out += " : " + y + "(\"CLASS_" + x + "\", \"" + x + "\")";
            copy(tokens[k]);
            consumedTo = k;
          } else {
            consumedTo = k - 1;
          }
          form = 3;
        }
      }
    } else {
      copy(*t);
    }
    afterTilde = tokens[consumedTo].text == "~";
    i = consumedTo + 1;
  }
  out += "\n";
  text = BLString(out.c_str());  // assignment from a C text would cut it
  return true;
}
