#pragma once
// NetHuffmanCoder: the adaptive Huffman coder of message payloads. Every
// message is coded on its own with a tree that starts empty: a byte not seen
// yet goes out as the escape node's code and its 8 bits, a known byte as its
// leaf's code; after each byte the tree is updated by this coder's own node
// order, which both ends must follow exactly (the bits are the protocol). A
// coded message ends with a 3-bit count of the filler bits of its last byte.
//
// One global coder exists from the network's start until after the base
// library's end (gNetHuffmanCoder); while it exists it is the bit streams'
// coder. It keeps no lock: the host's send path and the client's receive path
// use it on the main thread.
#include <cstdint>
#include <vector>

#include "baselib/streams/bitstream.h"
#include "net/bitmessage.h"

class NetHuffmanCoder : public BitStreamCoder {
 public:
  // Installs itself as the bit streams' coder when none is installed.
  NetHuffmanCoder();
  // Returns its nodes to the node pool and uninstalls itself.
  ~NetHuffmanCoder() override;
  NetHuffmanCoder(const NetHuffmanCoder&) = delete;
  NetHuffmanCoder& operator=(const NetHuffmanCoder&) = delete;

  // The coded form of the message's bits: the code of its bytes, then the
  // 3-bit filler count. Never null.
  BitMessage* Compress(const BitStream& source) override;
  // The bits as they were before Compress; null (logged by the caller) when
  // the message is shorter than 3 bits or does not decode.
  BitMessage* Decompress(const BitStream& source) override;

  // The code of count bytes, without the filler count.
  BitMessage* Encode(const uint8_t* bytes, int count);
  // Decodes bitCount bits from the message's read position into bytes;
  // false when they end inside a code or an escaped byte.
  bool Decode(BitMessage& message, int bitCount, std::vector<uint8_t>& bytes);

  // A node of the code tree (an element of the coder-node pool) and the
  // header of one weight class.
  struct Node;
  struct WeightClass;

 private:
  // Decodes the bits from start to end of the bytes; pos ends after the
  // last symbol read.
  bool DecodeBits(const uint8_t* in, int start, int end, std::vector<uint8_t>& bytes, int& pos);
  // The message's bytes in one piece (into mIn).
  void GatherBytes(const BitStream& message);

  // Empties the tree (every node back to the pool) and starts one node that
  // is both root and escape.
  bool Reset();
  void ReleaseNodes();
  Node* NewNode();
  WeightClass* ClassAbove(WeightClass* lower, uint32_t weight);
  void Unlink(Node* node);
  void PushFront(WeightClass* weightClass, Node* node);
  void Update(Node* node);
  bool AddSymbol(uint8_t symbol);
  // Appends the code of the node (root first) to the output bits.
  void PutCode(const Node* node);
  void PutBits(uint32_t bits, int count);

  Node* mRoot = nullptr;
  Node* mEscape = nullptr;
  Node* mLeaves[256] = {};
  std::vector<Node*> mNodes;  // every node taken for the current tree
  WeightClass* mClasses = nullptr;
  int mClassCount = 0;
  WeightClass* mLowest = nullptr;       // class headers in rising weight
  WeightClass* mFreeClasses = nullptr;  // empty headers, chained through higher
  bool mFailed = false;                 // a node could not be had
  std::vector<uint8_t> mIn;
  std::vector<uint8_t> mOut;
  uint32_t mOutBits = 0;
  int mOutCount = 0;
};

// The coder; null before the start-up creates it and after it is deleted.
extern NetHuffmanCoder* gNetHuffmanCoder;
