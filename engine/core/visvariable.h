#pragma once
// Named variables of an entity class, bound to members by byte offset, so that an entity can be
// set up from text ("Target=door1;Active=FALSE").

#include <string>

enum VisVariableType_e {
  VULPTYPE_INT = 0,       // int
  VULPTYPE_FLOAT = 1,     // float
  VULPTYPE_ENUM = 3,      // int index of one of the extra text's "/"-separated choices
  VULPTYPE_BOOL = 4,      // int 0/1, text "TRUE"/"FALSE"
  VULPTYPE_STRING = 8,    // char array of the extra text's number of bytes (terminator included)
  VULPTYPE_VSTRING = 64,  // char* owned by the variable system (malloc'd)
};

class Variable {
 public:
  static Variable* NewVariable(const char* name, const char* description, int type, int offset,
                               const char* defaultValue, const char* extra);
  static void DeleteVariable(Variable* var);

  const char* GetName() const { return m_sName.c_str(); }
  const char* GetDescription() const { return m_sDescription.c_str(); }
  int GetType() const { return m_iType; }
  int GetOffset() const { return m_iOffset; }
  const char* GetDefaultValue() const { return m_sDefault.c_str(); }
  const char* GetExtra() const { return m_sExtra.c_str(); }
  // Name match ignoring case and spaces ("emitter file" finds "EmitterFile").
  bool MatchesName(const char* name) const;

  // Converts the text into the member of 'object'; false for a value the type cannot take.
  bool SetValue(void* object, const char* text) const;
  std::string GetValue(const void* object) const;
  // Frees an owned string member (VULPTYPE_VSTRING) and clears it.
  void FreeValue(void* object) const;

  Variable* m_pNext = nullptr;

 private:
  Variable() = default;
  std::string m_sName, m_sDescription, m_sDefault, m_sExtra;
  int m_iType = 0;
  int m_iOffset = 0;
};

class VARIABLE_LIST {
 public:
  VARIABLE_LIST() = default;
  VARIABLE_LIST(const VARIABLE_LIST&) = delete;
  VARIABLE_LIST& operator=(const VARIABLE_LIST&) = delete;
  ~VARIABLE_LIST() { Clear(); }

  void Add(Variable* var);
  Variable* Find(const char* name) const;
  Variable* GetFirst() const { return m_pFirst; }
  int GetCount() const;
  // Deletes every variable.
  void Clear();

 private:
  Variable* m_pFirst = nullptr;
  Variable* m_pLast = nullptr;
};

// Byte offset of a member within its object, measured on a sample instance.
template <class C, class M>
int VGetMemberOffset(const C& sample, const M& member) {
  return static_cast<int>(reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&sample));
}
