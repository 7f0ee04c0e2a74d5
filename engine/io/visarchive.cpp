/*
 * Saves and loads values, strings and object graphs through one byte channel, either a stream or a
 * memory buffer. The operators, strings and object tags all end in Write or Read, which check the
 * direction and record failures in one lasting error flag. Data carry no field names, so loading
 * must ask for the same types in the same order as saving. Objects are numbered in the order they
 * are first met, and both sides must keep that numbering equal.
 */
#include "engine/io/visarchive.h"

#include <cstring>

#include "engine/io/vfilestream.h"
#include "engine/core/viscore.h"
#include "engine/math/visvector.h"
#include "engine/core/vtypedobject.h"

// Object tags.
enum { TAG_NULL = 0, TAG_NEW = 1, TAG_REF = 2 };

VArchive::VArchive(IVFileInStream* in) : m_pIn(in), m_bLoading(true) {}
VArchive::VArchive(IVFileOutStream* out) : m_pOut(out), m_bLoading(false) {}
VArchive::VArchive(std::vector<uint8_t>* buffer, bool loading) : m_pBuffer(buffer), m_bLoading(loading) {}

void VArchive::SetError(const char* reason) {
  // Only the first reason is reported, as later failures are often its consequences. Nothing
  // clears the flag again.
  if (!m_bError) VisReportError("Archive: %s", reason);
  m_bError = true;
}

long VArchive::Write(const void* data, long size) {
  if (m_bLoading || size < 0) {
    SetError("write on a loading archive");
    return -1;
  }
  if (m_pBuffer) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_pBuffer->insert(m_pBuffer->end(), p, p + size);
    return size;
  }
  long n = m_pOut ? m_pOut->Write(data, size) : -1;
  if (n != size) SetError("write failed");
  return n;
}

long VArchive::Read(void* data, long size) {
  if (!m_bLoading || size < 0) {
    SetError("read on a saving archive");
    return -1;
  }
  long n = 0;
  if (m_pBuffer) {
    // m_iReadPos never passes the buffer's size, so the subtraction cannot wrap. With 3 bytes left
    // and 4 wanted, 3 are copied and the last byte is zeroed below.
    size_t left = m_pBuffer->size() - m_iReadPos;
    n = static_cast<long>(left < static_cast<size_t>(size) ? left : static_cast<size_t>(size));
    std::memcpy(data, m_pBuffer->data() + m_iReadPos, static_cast<size_t>(n));
    m_iReadPos += static_cast<size_t>(n);
  } else {
    n = m_pIn ? m_pIn->Read(data, size) : -1;
  }
  if (n != size) {
    // A short read leaves zeros, never garbage.
    std::memset(static_cast<char*>(data) + (n > 0 ? n : 0), 0, static_cast<size_t>(size - (n > 0 ? n : 0)));
    SetError("read past the end of the data");
  }
  return n;
}

#define VARCHIVE_POD(T)                                            \
  VArchive& VArchive::operator<<(T v) { Write(&v, sizeof v); return *this; } \
  VArchive& VArchive::operator>>(T& v) { Read(&v, sizeof v); return *this; }
// Values are copied as they lie in memory, sizeof v bytes each, so the types used here fix the
// format.
VARCHIVE_POD(int32_t)
VARCHIVE_POD(uint32_t)
VARCHIVE_POD(int16_t)
VARCHIVE_POD(uint8_t)
VARCHIVE_POD(char)
VARCHIVE_POD(float)
#undef VARCHIVE_POD

VArchive& VArchive::operator<<(bool v) {
  // A bool is stored as one byte, whatever its size in memory; on loading, any nonzero byte counts
  // as true.
  uint8_t b = v ? 1 : 0;
  return *this << b;
}
VArchive& VArchive::operator>>(bool& v) {
  uint8_t b = 0;
  *this >> b;
  v = b != 0;
  return *this;
}
VArchive& VArchive::operator<<(const VisVector_cl& v) { return *this << v.x << v.y << v.z; }
VArchive& VArchive::operator>>(VisVector_cl& v) { return *this >> v.x >> v.y >> v.z; }

void VArchive::WriteString(const char* s) {
  // Null and the empty string are both stored as length 0 and both load as an empty string.
  uint32_t n = s ? static_cast<uint32_t>(std::strlen(s)) : 0;
  *this << n;
  if (n) Write(s, n);
}

bool VArchive::ReadString(std::string& out, uint32_t maxLength) {
  out.clear();
  uint32_t n = 0;
  *this >> n;
  if (m_bError) return false;
  // The length is checked before the resize, so damaged data cannot demand a huge allocation.
  if (n > maxLength) {
    SetError("string longer than allowed");
    return false;
  }
  out.resize(n);
  if (n) Read(out.data(), n);
  if (m_bError) out.clear();
  return !m_bError;
}

void VArchive::WriteObject(const VTypedObject* obj) {
  if (!obj) {
    *this << int32_t(TAG_NULL);
    return;
  }
  for (size_t i = 0; i < m_Written.size(); ++i) {
    if (m_Written[i] == obj) {
      *this << int32_t(TAG_REF) << static_cast<uint32_t>(i);
      return;
    }
  }
  // Registered before Serialize so that cycles end: if A holds B and B points back to A, A has
  // index 0 and B's pointer is written as a reference to 0.
  m_Written.push_back(obj);
  *this << int32_t(TAG_NEW);
  WriteString(obj->GetClassTypeName());
  const_cast<VTypedObject*>(obj)->Serialize(*this);
}

VTypedObject* VArchive::ReadObject(const VType* expected) {
  int32_t tag = 0;
  *this >> tag;
  if (m_bError) return nullptr;
  if (tag == TAG_NULL) return nullptr;
  if (tag == TAG_REF) {
    uint32_t index = 0;
    *this >> index;
    // References point backwards only: with two objects read so far, index 2 is out of range.
    if (m_bError || index >= m_Read.size()) {
      SetError("object reference out of range");
      return nullptr;
    }
    VTypedObject* obj = m_Read[index];
    // The type is checked again, because the first read of this object may have expected a
    // different one.
    if (expected && !obj->IsOfType(expected)) {
      SetError("object of an unexpected type");
      return nullptr;
    }
    return obj;
  }
  if (tag != TAG_NEW) {
    SetError("damaged object tag");
    return nullptr;
  }
  std::string name;
  if (!ReadString(name, 256)) return nullptr;
  VType* type = VisCore::Get().m_TypeManager.GetType(name.c_str());
  if (!type) {
    SetError(("unknown object type '" + name + "'").c_str());
    return nullptr;
  }
  if (expected && !type->IsDerivedFrom(expected)) {
    SetError(("object of type '" + name + "' where another type was expected").c_str());
    return nullptr;
  }
  VTypedObject* obj = type->CreateInstance();
  if (!obj) {
    SetError(("type '" + name + "' cannot be created").c_str());
    return nullptr;
  }
  // Added before Serialize, mirroring WriteObject; nested objects would otherwise take this index
  // and later references would reach the wrong object.
  m_Read.push_back(obj);
  obj->Serialize(*this);
  // The object is returned even if its Serialize set the error, so callers must check HasError as
  // well. m_Read keeps the raw pointer, so the object must stay alive while further objects are
  // read.
  return obj;
}
