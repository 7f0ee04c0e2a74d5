#pragma once
// KeyValueMessage: the key=value text record of the local-network search, the
// server list and the game information. Its text form is the pairs in key
// order (byte-wise, case-sensitive), each key "=" value, joined by ";"; an
// empty message is the empty text. Neither "=" nor ";" can be escaped.
//
// Messages come from a pool: CreateKeyValueMessage and ReleaseKeyValueMessage,
// never new and delete. A message belongs to one thread at a time.
#include <string>

class KeyValueMessage {
 public:
  virtual ~KeyValueMessage() = default;

  // Replaces the pairs by those of the text; on failure the message is left
  // empty and false is returned.
  virtual bool Parse(const std::string& text) = 0;
  virtual void Format(std::string& text) const = 0;
  // False when the key or the value is empty; else inserts or overwrites.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual bool Get(const std::string& key, std::string& value) const = 0;
  virtual int Count() const = 0;
  virtual bool Remove(const std::string& key) = 0;
  // The same pairs.
  virtual bool Equals(const KeyValueMessage& other) const = 0;
  // A new message from the pool with a copy of the pairs; null when the pool
  // is exhausted.
  virtual KeyValueMessage* Clone() const = 0;
  // Sets every pair of the other message into this one.
  virtual void Merge(const KeyValueMessage& other) = 0;
  // A new message with the other's pairs that are missing here or differ;
  // null when there is none.
  virtual KeyValueMessage* Diff(const KeyValueMessage& other) const = 0;
  virtual void Clear() = 0;
};

// An empty message from the pool; null when memory is exhausted.
KeyValueMessage* CreateKeyValueMessage();
// Returns a message to the pool (null is ignored).
void ReleaseKeyValueMessage(KeyValueMessage* message);
