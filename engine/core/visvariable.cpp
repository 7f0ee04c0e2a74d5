/*
 * Describes members of an object by type code and byte offset, and converts between their raw
 * bytes and text. A Variable holds no value of its own: SetValue, GetValue and FreeValue take the
 * object each time, so one description serves any number of instances. VARIABLE_LIST chains the
 * descriptions in the order they were added, finds them by name and deletes them when it goes.
 */
#include "engine/core/visvariable.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/internal/visstringutil.h"

// Copies its texts, with null taken as empty, so the caller's strings need not outlive the call.
Variable* Variable::NewVariable(const char* name, const char* description, int type, int offset,
                                const char* defaultValue, const char* extra) {
  Variable* v = new Variable();
  v->m_sName = name ? name : "";
  v->m_sDescription = description ? description : "";
  v->m_iType = type;
  v->m_iOffset = offset;
  v->m_sDefault = defaultValue ? defaultValue : "";
  v->m_sExtra = extra ? extra : "";
  return v;
}

void Variable::DeleteVariable(Variable* var) { delete var; }

// Lower-cases ASCII letters and drops spaces and tabs, so "Emitter File" becomes "emitterfile".
// Null gives an empty string.
static std::string Squeeze(const char* s) {
  std::string r;
  for (; s && *s; ++s)
    if (*s != ' ' && *s != '\t') r += (*s >= 'A' && *s <= 'Z') ? static_cast<char>(*s - 'A' + 'a') : *s;
  return r;
}

bool Variable::MatchesName(const char* name) const { return Squeeze(name) == Squeeze(m_sName.c_str()); }

// Accepts a decimal number with trailing spaces only: "12 " gives 12, while "12x" and an empty
// text fail. On failure, out keeps its value.
static bool ParseInt(const char* text, int& out) {
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // The ERANGE test catches overflow where long is 32 bits wide, the range tests where it is 64.
  if (end == text || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  while (*end == ' ') ++end;
  if (*end) return false;
  out = static_cast<int>(v);
  return true;
}

// Values are copied in and out with memcpy because the member is known only as an address.
bool Variable::SetValue(void* object, const char* text) const {
  if (!object || !text) return false;
  char* member = static_cast<char*>(object) + m_iOffset;
  switch (m_iType) {
    case VULPTYPE_INT: {
      int v;
      if (!ParseInt(text, v)) return false;
      std::memcpy(member, &v, sizeof v);
      return true;
    }
    case VULPTYPE_FLOAT: {
      char* end = nullptr;
      float f = std::strtof(text, &end);
      if (end == text) return false;
      std::memcpy(member, &f, sizeof f);
      return true;
    }
    case VULPTYPE_BOOL: {
      int v;
      // A number works too and is reduced to 0 or 1, so "-5" stores 1.
      if (VisStrEqualNoCase(text, "TRUE")) v = 1;
      else if (VisStrEqualNoCase(text, "FALSE")) v = 0;
      else if (!ParseInt(text, v)) return false;
      v = v ? 1 : 0;
      std::memcpy(member, &v, sizeof v);
      return true;
    }
    // Tries the choices by name first, then as an index. With "Off/On/Auto", "auto" stores 2.
    case VULPTYPE_ENUM: {
      int index = 0;
      std::string choices = m_sExtra;
      size_t start = 0;
      while (start <= choices.size()) {
        size_t slash = choices.find('/', start);
        std::string c = choices.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (VisStrEqualNoCase(c.c_str(), text)) {
          std::memcpy(member, &index, sizeof index);
          return true;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
        ++index;
      }
      int v;
      // index now stands at the last choice, so it is the highest number allowed: with three
      // choices "2" passes and "3" fails.
      if (!ParseInt(text, v) || v < 0 || v > index) return false;
      std::memcpy(member, &v, sizeof v);
      return true;
    }
    case VULPTYPE_STRING: {
      int size = std::atoi(m_sExtra.c_str());
      if (size <= 0) return false;
      size_t n = std::strlen(text);
      // Keeps one byte for the terminator: a size of 8 takes at most 7 characters.
      if (n >= static_cast<size_t>(size)) n = static_cast<size_t>(size) - 1;  // cut to fit
      std::memcpy(member, text, n);
      member[n] = 0;
      return true;
    }
    // The old pointer is freed first, so the member must be null or hold a malloc'd string before
    // the first call.
    case VULPTYPE_VSTRING: {
      char* old = nullptr;
      std::memcpy(&old, member, sizeof old);
      std::free(old);
      // An empty text is stored as null, which GetValue turns back into an empty string.
      char* copy = *text ? strdup(text) : nullptr;
      std::memcpy(member, &copy, sizeof copy);
      return true;
    }
    default:
      return false;
  }
}

// Returns text that SetValue can read again; an enum comes back as its index, not as the name of
// the choice.
std::string Variable::GetValue(const void* object) const {
  if (!object) return std::string();
  const char* member = static_cast<const char*>(object) + m_iOffset;
  switch (m_iType) {
    case VULPTYPE_INT:
    case VULPTYPE_ENUM:
    case VULPTYPE_BOOL: {
      int v;
      std::memcpy(&v, member, sizeof v);
      if (m_iType == VULPTYPE_BOOL) return v ? "TRUE" : "FALSE";
      return std::to_string(v);
    }
    case VULPTYPE_FLOAT: {
      float f;
      std::memcpy(&f, member, sizeof f);
      return VisFormat("%g", static_cast<double>(f));
    }
    case VULPTYPE_STRING: {
      int size = std::atoi(m_sExtra.c_str());
      // Bounded by the array size, so an array without terminator is not read past its end.
      return std::string(member, strnlen(member, size > 0 ? static_cast<size_t>(size) : 0));
    }
    case VULPTYPE_VSTRING: {
      const char* p = nullptr;
      std::memcpy(&p, member, sizeof p);
      return p ? p : "";
    }
    default:
      return std::string();
  }
}

void Variable::FreeValue(void* object) const {
  if (m_iType != VULPTYPE_VSTRING || !object) return;
  char* member = static_cast<char*>(object) + m_iOffset;
  char* old = nullptr;
  std::memcpy(&old, member, sizeof old);
  std::free(old);
  // Clearing the member keeps a second call, or a later SetValue, from freeing the same string
  // twice.
  old = nullptr;
  std::memcpy(member, &old, sizeof old);
}

// Takes ownership: Clear deletes the variable, so it must belong to one list only.
void VARIABLE_LIST::Add(Variable* var) {
  if (!var) return;
  var->m_pNext = nullptr;
  if (m_pLast) m_pLast->m_pNext = var;
  else m_pFirst = var;
  m_pLast = var;
}

Variable* VARIABLE_LIST::Find(const char* name) const {
  for (Variable* v = m_pFirst; v; v = v->m_pNext)
    if (v->MatchesName(name)) return v;
  return nullptr;
}

int VARIABLE_LIST::GetCount() const {
  int n = 0;
  for (Variable* v = m_pFirst; v; v = v->m_pNext) ++n;
  return n;
}

void VARIABLE_LIST::Clear() {
  Variable* v = m_pFirst;
  while (v) {
    // The link is read before the variable that holds it is deleted.
    Variable* next = v->m_pNext;
    Variable::DeleteVariable(v);
    v = next;
  }
  m_pFirst = m_pLast = nullptr;
}
