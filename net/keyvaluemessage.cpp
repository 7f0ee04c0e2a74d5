#include "net/keyvaluemessage.h"

#include <map>

#include "net/lockedpool.h"

namespace {

class KeyValueRecord : public KeyValueMessage {
 public:
  bool Parse(const std::string& text) override;
  void Format(std::string& text) const override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Get(const std::string& key, std::string& value) const override;
  int Count() const override { return static_cast<int>(mPairs.size()); }
  bool Remove(const std::string& key) override { return mPairs.erase(key) > 0; }
  bool Equals(const KeyValueMessage& other) const override;
  KeyValueMessage* Clone() const override;
  void Merge(const KeyValueMessage& other) override;
  KeyValueMessage* Diff(const KeyValueMessage& other) const override;
  void Clear() override { mPairs.clear(); }

 private:
  enum State { kKey, kValue, kError };

  void FeedKey(char c);
  void FeedValue(char c);

  std::map<std::string, std::string> mPairs;
  State mState = kKey;
  std::string mKey;
  std::string mValue;
};

// Built before the program's entry.
LockedPool<KeyValueRecord> sPool("key/value messages", 1);

const KeyValueRecord& RecordOf(const KeyValueMessage& message) { return static_cast<const KeyValueRecord&>(message); }

}  // namespace

KeyValueMessage* CreateKeyValueMessage() { return sPool.Acquire(); }

void ReleaseKeyValueMessage(KeyValueMessage* message) {
  if (message != nullptr) sPool.Release(static_cast<KeyValueRecord*>(message));
}

namespace {

void KeyValueRecord::FeedKey(char c) {
  if (c == '=') {
    mState = mKey.empty() ? kError : kValue;
  } else if (c == ';' || c == '\0') {
    mState = kError;
  } else {
    mKey += c;
  }
}

void KeyValueRecord::FeedValue(char c) {
  if (c == ';' || c == '\0') {
    mPairs[mKey] = mValue;
    mKey.clear();
    mValue.clear();
    mState = kKey;
  } else if (c == '=') {
    mState = kError;
  } else {
    mValue += c;
  }
}

bool KeyValueRecord::Parse(const std::string& text) {
  mKey.clear();
  mValue.clear();
  mState = kKey;
  Clear();
  for (size_t i = 0; i <= text.size() && mState != kError; ++i) {
    // After the last byte comes the end, a byte 0.
    const char c = i < text.size() ? text[i] : '\0';
    if (mState == kKey)
      FeedKey(c);
    else
      FeedValue(c);
  }
  if (mState == kError) {
    Clear();
    mKey.clear();
    mValue.clear();
    return false;
  }
  return true;
}

void KeyValueRecord::Format(std::string& text) const {
  text.clear();
  for (const auto& [key, value] : mPairs) {
    if (!text.empty()) text += ';';
    text += key;
    text += '=';
    text += value;
  }
}

bool KeyValueRecord::Set(const std::string& key, const std::string& value) {
  if (key.empty() || value.empty()) return false;
  mPairs[key] = value;
  return true;
}

bool KeyValueRecord::Get(const std::string& key, std::string& value) const {
  const auto found = mPairs.find(key);
  if (found == mPairs.end()) return false;
  value = found->second;
  return true;
}

bool KeyValueRecord::Equals(const KeyValueMessage& other) const { return mPairs == RecordOf(other).mPairs; }

KeyValueMessage* KeyValueRecord::Clone() const {
  KeyValueRecord* copy = sPool.Acquire();
  if (copy == nullptr) return nullptr;
  copy->mPairs = mPairs;
  copy->mState = mState;
  return copy;
}

void KeyValueRecord::Merge(const KeyValueMessage& other) {
  for (const auto& [key, value] : RecordOf(other).mPairs) Set(key, value);
}

KeyValueMessage* KeyValueRecord::Diff(const KeyValueMessage& other) const {
  KeyValueMessage* diff = CreateKeyValueMessage();
  if (diff == nullptr) return nullptr;
  for (const auto& [key, value] : RecordOf(other).mPairs) {
    const auto mine = mPairs.find(key);
    if (mine == mPairs.end() || mine->second != value) diff->Set(key, value);
  }
  if (diff->Count() == 0) {
    ReleaseKeyValueMessage(diff);
    return nullptr;
  }
  return diff;
}

}  // namespace
