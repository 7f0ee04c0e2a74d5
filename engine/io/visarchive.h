#pragma once
// A binary archive (little-endian) over an engine stream or a memory buffer. Objects are
// written with their type name and read back through the type manager; an object written
// twice is stored once and referenced.

#include <cstdint>
#include <string>
#include <vector>

class IVFileInStream;
class IVFileOutStream;
class VisVector_cl;
class VType;
class VTypedObject;

class VArchive {
 public:
  explicit VArchive(IVFileInStream* in);               // loading
  explicit VArchive(IVFileOutStream* out);             // saving
  VArchive(std::vector<uint8_t>* buffer, bool loading);  // memory: saving appends, loading reads
  VArchive(const VArchive&) = delete;
  VArchive& operator=(const VArchive&) = delete;
  ~VArchive() = default;

  bool IsLoading() const { return m_bLoading; }
  bool IsSaving() const { return !m_bLoading; }
  // True once a read ran past the end, a write failed or the data were damaged.
  bool HasError() const { return m_bError; }
  void SetError(const char* reason);

  long Write(const void* data, long size);
  long Read(void* data, long size);

  VArchive& operator<<(int32_t v);
  VArchive& operator<<(uint32_t v);
  VArchive& operator<<(int16_t v);
  VArchive& operator<<(uint8_t v);
  VArchive& operator<<(char v);
  VArchive& operator<<(bool v);
  VArchive& operator<<(float v);
  VArchive& operator<<(const VisVector_cl& v);
  VArchive& operator>>(int32_t& v);
  VArchive& operator>>(uint32_t& v);
  VArchive& operator>>(int16_t& v);
  VArchive& operator>>(uint8_t& v);
  VArchive& operator>>(char& v);
  VArchive& operator>>(bool& v);
  VArchive& operator>>(float& v);
  VArchive& operator>>(VisVector_cl& v);

  // Length (uint32) and characters, no terminator.
  void WriteString(const char* s);
  bool ReadString(std::string& out, uint32_t maxLength = 1u << 20);

  void WriteObject(const VTypedObject* obj);
  // Reads an object; null (with the error set) when its type is unknown or not derived from
  // 'expected'. The caller owns a new object.
  VTypedObject* ReadObject(const VType* expected = nullptr);

 private:
  IVFileInStream* m_pIn = nullptr;
  IVFileOutStream* m_pOut = nullptr;
  std::vector<uint8_t>* m_pBuffer = nullptr;
  size_t m_iReadPos = 0;
  bool m_bLoading;
  bool m_bError = false;
  std::vector<const VTypedObject*> m_Written;
  std::vector<VTypedObject*> m_Read;
};
