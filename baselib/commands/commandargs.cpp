#include "baselib/commands/commandargs.h"

#include <string>

#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"

namespace {

template <class Char>
bool IsSeparator(Char c) {
  return c == ' ' || c == ',';
}

// Splits by the argument rules; ends[i] is the index after argument i.
template <class Char, class Out>
void SplitArgs(const Char* text, Out& args, std::vector<int>* ends) {
  if (text == nullptr) return;
  std::basic_string<Char> current;
  bool quoted = false;
  int i = 0;
  for (; text[i] != 0; ++i) {
    const Char c = text[i];
    if (c == '"') {
      quoted = !quoted;
      current += c;
    } else if (!quoted && IsSeparator(c)) {
      if (!current.empty()) {
        args.emplace_back(current.c_str());
        if (ends != nullptr) ends->push_back(i);
        current.clear();
      }
    } else {
      current += c;
    }
  }
  if (!current.empty()) {
    args.emplace_back(current.c_str());
    if (ends != nullptr) ends->push_back(i);
  }
}

}  // namespace

CommandArgs::CommandArgs(const char* text) { SplitArgs(text, mArgs, &mEnds); }

const BLString& CommandArgs::GetArg(int i) const {
  static const BLString kError("Error");
  return i >= 0 && i < GetCount() ? mArgs[static_cast<size_t>(i)] : kError;
}

int CommandArgs::GetArgEnd(int i) const { return i >= 0 && i < GetCount() ? mEnds[static_cast<size_t>(i)] : 0; }

CommandArgsW::CommandArgsW(const char16_t* text) { SplitArgs(text, mArgs, nullptr); }

const BLWString& CommandArgsW::GetArg(int i) const {
  static const BLWString kError(u"Error");
  return i >= 0 && i < GetCount() ? mArgs[static_cast<size_t>(i)] : kError;
}

CommandStatements::CommandStatements(const char* line) {
  if (line == nullptr) return;
  std::string statement;
  std::string name;
  bool quoted = false;
  bool inName = false;    // collecting a name after "$"
  bool nameStart = false;  // directly after the "$"

  auto store = [&] {
    if (!statement.empty()) mStatements.emplace_back(statement.c_str());
    statement.clear();
  };
  auto substitute = [&] {
    if (ConfigVar* var = ConfigVarManager::GetInstance()->Find(name.c_str())) statement += var->GetString();
    name.clear();
    inName = false;
  };

  for (const char* p = line; *p != 0; ++p) {
    const char c = *p;
    if (inName) {
      if (nameStart) {
        nameStart = false;
        if (c == ' ') {
          // "$ " separates statements.
          inName = false;
          store();
          continue;
        }
        if (c == '$') {
          inName = false;
          statement += '$';
          continue;
        }
      }
      if (c == ' ' || c == '$' || c == '"') {
        substitute();
        if (c == '$') continue;  // a "$" that ends a name is dropped
        // A space or a quote that ends a name is read as usual below.
      } else {
        if (static_cast<int>(name.size()) >= kMaxNameLength) {
          // Overlong name: the rest of the line is swallowed.
          inName = false;
          name.clear();
          break;
        }
        name += c;
        continue;
      }
    }
    if (quoted) {
      statement += c;
      if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
      statement += c;
    } else if (c == '$') {
      inName = true;
      nameStart = true;
      name.clear();
    } else if (c == ' ' && statement.empty()) {
      // Spaces at the start of a statement are dropped.
    } else {
      statement += c;
    }
  }
  if (inName) substitute();
  store();
}

const BLString& CommandStatements::GetStatement(int i) const {
  static const BLString kError("Error");
  return i >= 0 && i < GetCount() ? mStatements[static_cast<size_t>(i)] : kError;
}
