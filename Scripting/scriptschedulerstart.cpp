// Starting processes: reading a script file, preparing its text (namespace,
// PROCESS_ID, object declarations rewritten into classes), the prepared-text
// cache of mission scripts, and loading the text into the interpreter.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Scripting/scriptbrackets.h"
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
#include "baselib/strings/textutil.h"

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

// Reads a script file's bytes; false, with the reason logged, when the script
// cannot start: the file is missing, it holds a zero byte (the text would end
// there) or its brackets do not match (the interpreter never gets such a text).
bool ReadScript(const BLWString& path, std::string* bytes) {
  if (!ReadFile(path, bytes)) {
    LogPrintf("?Script file not found: %S", path.c_str());
    return false;
  }
  if (HasZeroByte(*bytes)) {
    LogPrintf("?Script file is damaged (it holds a zero byte): %S", path.c_str());
    return false;
  }
  ScriptBracketFault fault;
  if (!CheckScriptBrackets(bytes->c_str(), 1, &fault)) {
    LogPrintf("?%S:%i: error: %s", path.c_str(), fault.line, fault.message.c_str());
    return false;
  }
  return true;
}

// What the rewriter has seen of the last object declaration.
enum class ObjectForm {
  kNone = 0,                  // no object yet
  kBody = 1,                  // inside the body, no constructor of its own so far
  kConstructorDeclared = 2,   // its constructor is declared in the body, defined after it
  kConstructorDefined = 3,    // its constructor's definition has the base initialiser
  kClosed = 4,                // its class and global object are written
};

// Rewrites the object declarations of a token list:
//   object Name : Base { ... };  becomes
//   class CLASS_Name : public Base { public: ... CLASS_Name() : Base("CLASS_Name", "Name") { } }; CLASS_Name Name;
// Uses of the name become CLASS_Name; a constructor of the object's own gets
// the base initialiser; "private:" and "protected:" vanish inside the body.
// #line directives keep the line numbers of messages those of the file.
class ObjectRewriter {
 public:
  explicit ObjectRewriter(std::vector<ScriptToken> tokens) : mTokens(std::move(tokens)) {}

  // False, with a message, when the text uses "template" or ends inside an object header.
  bool Run(std::string* out) {
    const size_t n = mTokens.size();
    size_t i = 0;
    while (i < n) {
      const ScriptToken& t = mTokens[i];
      // Dropped directive lines would move everything after them up.
      if (t.afterDirective && (!t.text.empty() || !t.leading.empty())) mOut += LineDirective(t.line - 1);
      if (t.kind == STK_WORD && Is(t.text, "template")) {
        LogPrintf("!Usage of \"template\" not allowed in scripts. Script aborted.");
        return false;
      }
      size_t at = i;  // the token this pass acts on
      bool closed = false;  // a "}" back at the depth of the object's header
      if (t.text == "{") {
        ++mDepth;
      } else if (t.text == "}") {
        --mDepth;
        if (mDepth == mClassDepth) {
          closed = true;
          mInClass = false;
          if (mForm == ObjectForm::kBody || mForm == ObjectForm::kConstructorDefined) at = CloseClass(i);
        }
      }
      if (!closed && mInClass && mTokens[at].kind == STK_WORD &&
          (Is(mTokens[at].text, "protected") || Is(mTokens[at].text, "private"))) {
        // The word and its colon go.
        if (at + 2 >= n) return Incomplete();
        at += 2;
      }
      size_t last = at;  // the last token this pass handled
      if (mTokens[at].kind == STK_WORD && Is(mTokens[at].text, "object")) {
        if (!ObjectHeader(at, &last)) return Incomplete();
      } else if (!mName.empty() && Is(mTokens[at].text, mName)) {
        last = NameUse(at);
      } else {
        Copy(mTokens[at]);
      }
      mAfterTilde = mTokens[last].text == "~";
      i = last + 1;
    }
    mOut += "\n";
    *out = std::move(mOut);
    return true;
  }

 private:
  static bool Is(const std::string& a, const std::string& b) { return BLStrICmp(a.c_str(), b.c_str()) == 0; }
  static std::string LineDirective(int line) { return "#line " + std::to_string(line) + "\n"; }

  bool Incomplete() {
    LogPrintf("!Incomplete object declaration in script. Script aborted.");
    return false;
  }

  void Copy(const ScriptToken& t) {
    mOut += t.leading;
    mOut += t.text;
  }

  std::string BaseInitialiser() const {
    return mBase + "(\"CLASS_" + mName + "\", \"" + mName + "\")";
  }

  // The object's closing brace at index i: the generated constructor when it
  // has none, the brace with a ";" and a line end after it, the global
  // object. The index of the last token taken, now emptied.
  size_t CloseClass(size_t i) {
    const size_t n = mTokens.size();
    if (mForm == ObjectForm::kBody) {
      mOut += "\n\tCLASS_" + mName + "() : " + BaseInitialiser() + " { }";
      mOut += "\n" + LineDirective(mTokens[i].line - 1);
    }
    Copy(mTokens[i]);
    size_t last = i;
    if (last + 1 < n && mTokens[last + 1].text == ";") Copy(mTokens[++last]);
    if (last + 1 < n && mTokens[last + 1].kind == STK_OTHER) Copy(mTokens[++last]);
    mOut += "\nCLASS_" + mName + " " + mName + ";\n";
    mOut += LineDirective(mTokens[last].line);
    mTokens[last].text.clear();
    mTokens[last].leading.clear();
    mForm = ObjectForm::kClosed;
    return last;
  }

  // "object Name : Base ... {" at index i becomes the class header; false
  // when the text ends inside it. *last is the index of its brace, or of the
  // line end after it.
  bool ObjectHeader(size_t i, size_t* last) {
    const size_t n = mTokens.size();
    if (i + 3 >= n) return false;
    const ScriptToken& word = mTokens[i];
    const ScriptToken& name = mTokens[i + 1];
    const ScriptToken& base = mTokens[i + 3];
    mOut += LineDirective(word.line - 1);
    mOut += word.leading;
    mOut += "class CLASS_" + name.text + " : ";
    mName = name.text;
    mBase = base.text;
    mOut += " public ";
    Copy(base);
    size_t k = i + 4;
    while (k < n && mTokens[k].text != "{") Copy(mTokens[k++]);
    if (k >= n) return false;
    const ScriptToken& brace = mTokens[k];
    Copy(brace);
    int line = brace.line;
    if (k + 1 < n && mTokens[k + 1].kind == STK_OTHER && brace.spaced) {
      Copy(mTokens[++k]);
      line = mTokens[k].line + 1;
    }
    mOut += "\npublic:\n" + LineDirective(line - 1);
    mClassDepth = mDepth;
    ++mDepth;
    mInClass = true;
    mForm = ObjectForm::kBody;
    *last = k;
    return true;
  }

  // A use of the object's name at index i: renamed; as a constructor ("()"
  // after it, no "~" before it) declared here or given the base initialiser.
  // The index of the last token handled.
  size_t NameUse(size_t i) {
    const size_t n = mTokens.size();
    mOut += mTokens[i].leading;
    mOut += "CLASS_" + mName;
    if (mAfterTilde || i + 2 >= n || mTokens[i + 1].text != "(" || mTokens[i + 2].text != ")") return i;
    if (i + 3 < n && mTokens[i + 3].text == ";") {
      mForm = ObjectForm::kConstructorDeclared;
      return i;
    }
    Copy(mTokens[i + 1]);
    Copy(mTokens[i + 2]);
    size_t k = i + 3;
    if (k < n && mTokens[k].kind == STK_OTHER) Copy(mTokens[k++]);
    mForm = ObjectForm::kConstructorDefined;
    if (k >= n) return k - 1;
    if (mTokens[k].text == "{") ++mDepth;
    mOut += " : " + BaseInitialiser();
    Copy(mTokens[k]);
    return k;
  }

  std::vector<ScriptToken> mTokens;
  std::string mOut;
  int mDepth = 0;
  int mClassDepth = 0;  // the depth of the last object's header
  bool mInClass = false;
  ObjectForm mForm = ObjectForm::kNone;
  bool mAfterTilde = false;
  std::string mName;  // the last object's name
  std::string mBase;  // and its base class
};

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
  if (!ReadScript(p.ToWide(), &bytes)) return 0;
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
  if (!ReadScript(wide, &bytes)) return 0;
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
  // No cache yet is the usual case, not an error worth a line.
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs != nullptr && fs->Exists(cacheName) && ReadFile(cacheName, &cache)) {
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
  if (!ReadScript(wide, &bytes)) return 0;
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
  ObjectRewriter rewriter(TokenizeScript(text.c_str()));
  std::string out;
  if (!rewriter.Run(&out)) return false;
  text = BLString(out.c_str());  // assignment from a C text would cut it
  return true;
}
