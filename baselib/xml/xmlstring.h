#pragma once
// XmlString: the text type of the XML document model, UTF-16 code units.
//
// A string built from a null pointer has no buffer and reads as the empty
// text; one built from an empty text has a buffer. Equality and ordering
// ignore the case of ASCII letters and are false when either side has no
// buffer, so two unset strings are not equal. Narrow texts are UTF-8.

class XmlString {
 public:
  XmlString() = default;  // no buffer
  XmlString(const char16_t* text);
  XmlString(const char* text);
  XmlString(const char16_t* text, int length);
  XmlString(const XmlString& other);
  XmlString(XmlString&& other) noexcept;
  ~XmlString();

  XmlString& operator=(const XmlString& other);
  XmlString& operator=(XmlString&& other) noexcept;
  XmlString& operator=(const char16_t* text);
  XmlString& operator=(const char* text);

  // The text, u"" when there is no buffer.
  const char16_t* c_str() const { return mBuffer != nullptr ? mBuffer : u""; }
  bool HasBuffer() const { return mBuffer != nullptr; }
  int Length() const { return mLength; }
  int Allocated() const { return mAllocated; }
  bool IsEmpty() const { return mLength == 0; }
  char16_t operator[](int i) const { return mBuffer[i]; }

  // Index of the first c at or after start, or -1.
  int Find(char16_t c, int start = 0) const;

  // Appending keeps the old text when memory runs out.
  XmlString& Append(char16_t c);
  XmlString& Append(const char16_t* text, int length);
  XmlString& Append(const char16_t* text);
  XmlString& Append(const char* text);
  XmlString& Append(const XmlString& other);
  XmlString& operator+=(char16_t c) { return Append(c); }
  XmlString& operator+=(const char16_t* text) { return Append(text); }
  XmlString& operator+=(const char* text) { return Append(text); }
  XmlString& operator+=(const XmlString& other) { return Append(other); }

  // Keeps the buffer, drops the text.
  void Clear();
  // Frees the buffer: no buffer afterwards.
  void Free();
  // Makes room for capacity units (terminator included); false when memory runs out.
  bool Reserve(int capacity);

  bool operator==(const XmlString& other) const;
  bool operator!=(const XmlString& other) const { return !(*this == other); }
  bool operator<(const XmlString& other) const;
  bool operator>(const XmlString& other) const;
  // Case-insensitive comparison with a terminated text; false without a buffer or text.
  bool Equals(const char16_t* text) const;

 private:
  void Assign(const char16_t* text, int length);
  bool Grow(int capacity);

  char16_t* mBuffer = nullptr;
  int mAllocated = 0;
  int mLength = 0;
};
