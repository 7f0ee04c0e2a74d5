#pragma once
// The engine's file layer: every engine file is read and written through the installed
// IVFileStreamManager (see VisFile_cl), which the application may replace.

#include <ctime>

#include "engine/core/vrefcounter.h"

// A local date and time (year to second).
class VFileTime {
 public:
  int m_iYear = 0, m_iMonth = 0, m_iDay = 0, m_iHour = 0, m_iMinute = 0, m_iSecond = 0;
  void SetTime(int year, int month, int day, int hour, int minute, int second) {
    m_iYear = year; m_iMonth = month; m_iDay = day; m_iHour = hour; m_iMinute = minute; m_iSecond = second;
  }
  bool operator==(const VFileTime& o) const {
    return m_iYear == o.m_iYear && m_iMonth == o.m_iMonth && m_iDay == o.m_iDay && m_iHour == o.m_iHour &&
           m_iMinute == o.m_iMinute && m_iSecond == o.m_iSecond;
  }
  // The current local date and time.
  static VFileTime Now();
  // The local date and time of a system time.
  static VFileTime FromTime(std::time_t t);
};

// Origins of IVFileInStream::SetPos.
enum VFileSeekOrigin { VFS_SEEK_SET = 0, VFS_SEEK_CUR = 1, VFS_SEEK_END = 2 };

class IVFileInStream {
 public:
  virtual ~IVFileInStream() = default;
  // Closes the file and deletes the stream.
  virtual void Close() = 0;
  // Bytes read, or -1 without a file.
  virtual long Read(void* buffer, long count) = 0;
  // Returns the new position, or -1.
  virtual long SetPos(long offset, int origin) = 0;
  virtual long GetPos() = 0;
  virtual long GetSize() = 0;
  virtual const char* GetFileName() = 0;
  bool IsEOF() const { return m_bEOF; }

 protected:
  bool m_bEOF = false;
};

class IVFileOutStream {
 public:
  virtual ~IVFileOutStream() = default;
  // Closes the file and deletes the stream.
  virtual void Close() = 0;
  // Bytes written, or -1 without a file.
  virtual long Write(const void* buffer, long count) = 0;
  virtual void Flush() = 0;
  virtual const char* GetFileName() = 0;
};

class IVFileStreamManager : public VRefCounter {
 public:
  enum { MAX_DATA_DIRECTORIES = 8 };
  virtual const char* GetName() = 0;
  virtual IVFileInStream* Open(const char* name) = 0;
  virtual IVFileOutStream* Create(const char* name) = 0;
  virtual bool Exists(const char* name) = 0;
  virtual bool GetTimeStamp(const char* name, VFileTime& out) = 0;
  virtual int GetNumDataDirectories() = 0;
  virtual bool SetDataDirectory(int index, const char* path) = 0;
  virtual const char* GetDataDirectory(int index) = 0;
};
