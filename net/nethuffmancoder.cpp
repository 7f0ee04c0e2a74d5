#include "net/nethuffmancoder.h"

#include <cstring>

#include "baselib/console/console.h"
#include "net/lockedpool.h"

NetHuffmanCoder* gNetHuffmanCoder = nullptr;

struct NetHuffmanCoder::Node {
  uint8_t symbol = 0;
  uint32_t weight = 0;
  Node* left = nullptr;
  Node* right = nullptr;
  Node* parent = nullptr;
  // The node's place in the list of its weight class: towards the front
  // (lower in the node order) and towards the back (the leader's end).
  Node* front = nullptr;
  Node* back = nullptr;
  WeightClass* weightClass = nullptr;
};

// The nodes of one weight, front (lowest) to back (leader); the classes form
// a list in rising weight, so that the class of weight + 1 is found at once.
struct NetHuffmanCoder::WeightClass {
  uint32_t weight = 0;
  Node* first = nullptr;
  Node* last = nullptr;
  WeightClass* lower = nullptr;
  WeightClass* higher = nullptr;
};

namespace {

// Two nodes per distinct byte and the first one; a tree never holds more.
constexpr int kMaxNodes = 2 * 256 + 1;

// Built before the program's entry: the blocks of the tree nodes.
LockedPool<NetHuffmanCoder::Node> sNodePool("coder nodes", 512);

LockedPool<NetHuffmanCoder::Node>* NodePool() { return &sNodePool; }

}  // namespace

NetHuffmanCoder::NetHuffmanCoder() {
  mClasses = new WeightClass[kMaxNodes];
  mNodes.reserve(kMaxNodes);
  if (BitStream::GetCoder() == nullptr) BitStream::SetCoder(this);
}

NetHuffmanCoder::~NetHuffmanCoder() {
  if (BitStream::GetCoder() == this) BitStream::SetCoder(nullptr);
  if (gNetHuffmanCoder == this) gNetHuffmanCoder = nullptr;
  ReleaseNodes();
  delete[] mClasses;
}

void NetHuffmanCoder::ReleaseNodes() {
  for (Node* node : mNodes) NodePool()->Release(node);
  mNodes.clear();
  mRoot = mEscape = nullptr;
  std::memset(mLeaves, 0, sizeof mLeaves);
  mClassCount = 0;
  mLowest = nullptr;
  mFreeClasses = nullptr;
}

NetHuffmanCoder::Node* NetHuffmanCoder::NewNode() {
  if (static_cast<int>(mNodes.size()) >= kMaxNodes) {
    mFailed = true;
    return nullptr;
  }
  Node* node = NodePool()->Acquire();
  if (node == nullptr) {
    mFailed = true;
    return nullptr;
  }
  mNodes.push_back(node);
  return node;
}

bool NetHuffmanCoder::Reset() {
  ReleaseNodes();
  mFailed = false;
  mRoot = mEscape = NewNode();
  return mRoot != nullptr;
}

// The class of the weight just above a class (lower null: the lowest class),
// made when it does not exist.
inline NetHuffmanCoder::WeightClass* NetHuffmanCoder::ClassAbove(WeightClass* lower, uint32_t weight) {
  WeightClass* higher = lower != nullptr ? lower->higher : mLowest;
  if (higher != nullptr && higher->weight == weight) return higher;
  WeightClass* made = nullptr;
  if (mFreeClasses != nullptr) {
    made = mFreeClasses;
    mFreeClasses = made->higher;
  } else {
    made = &mClasses[mClassCount++];
  }
  *made = WeightClass{};
  made->weight = weight;
  made->lower = lower;
  made->higher = higher;
  if (higher != nullptr) higher->lower = made;
  if (lower != nullptr)
    lower->higher = made;
  else
    mLowest = made;
  return made;
}

inline void NetHuffmanCoder::Unlink(Node* node) {
  WeightClass* c = node->weightClass;
  if (node->front != nullptr)
    node->front->back = node->back;
  else
    c->first = node->back;
  if (node->back != nullptr)
    node->back->front = node->front;
  else
    c->last = node->front;
  node->front = node->back = nullptr;
  node->weightClass = nullptr;
  if (c->first == nullptr) {
    // An empty class leaves the list; its header waits for the next class.
    if (c->lower != nullptr)
      c->lower->higher = c->higher;
    else
      mLowest = c->higher;
    if (c->higher != nullptr) c->higher->lower = c->lower;
    c->higher = mFreeClasses;
    mFreeClasses = c;
  }
}

inline void NetHuffmanCoder::PushFront(WeightClass* weightClass, Node* node) {
  node->weightClass = weightClass;
  node->front = nullptr;
  node->back = weightClass->first;
  if (weightClass->first != nullptr)
    weightClass->first->front = node;
  else
    weightClass->last = node;
  weightClass->first = node;
}

void NetHuffmanCoder::Update(Node* x) {
  while (x != nullptr) {
    Node* leader = x->weightClass->last;
    bool parentFirst = false;
    if (leader == x) {
    } else if (leader == x->parent) {
      // The parent (the escape's parent, of the same weight) goes first.
      Update(x->parent);
      parentFirst = true;
    } else {
      // The two nodes exchange what they hold and keep their places in the
      // tree and in the classes.
      std::swap(x->left, leader->left);
      std::swap(x->right, leader->right);
      for (Node* child : {x->left, x->right})
        if (child != nullptr) child->parent = x;
      for (Node* child : {leader->left, leader->right})
        if (child != nullptr) child->parent = leader;
      std::swap(x->symbol, leader->symbol);
      std::swap(x->weight, leader->weight);
      if (x->left == nullptr) mLeaves[x->symbol] = x;
      if (leader->left == nullptr) mLeaves[leader->symbol] = leader;
      x = leader;
    }
    // x is the back of its class: it moves to the front of the next weight.
    WeightClass* below = x->weightClass;
    WeightClass* lower = below->first == x ? below->lower : below;  // x alone: its class empties
    Unlink(x);
    ++x->weight;
    PushFront(ClassAbove(lower, x->weight), x);
    if (parentFirst) return;
    x = x->parent;
  }
}

bool NetHuffmanCoder::AddSymbol(uint8_t symbol) {
  Node* e = mEscape;
  Node* right = NewNode();
  Node* left = NewNode();
  if (right == nullptr || left == nullptr) return false;
  e->weight = 1;
  PushFront(ClassAbove(nullptr, 1), e);
  right->symbol = symbol;
  right->weight = 1;
  right->parent = e;
  e->right = right;
  mLeaves[symbol] = right;
  PushFront(e->weightClass, right);
  left->parent = e;
  e->left = left;
  Update(e->parent);
  mEscape = left;
  return true;
}

void NetHuffmanCoder::PutBits(uint32_t bits, int count) {
  // count is at most 32: the register never holds more than 39 bits.
  uint64_t acc = (static_cast<uint64_t>(mOutBits) << count) | bits;
  int held = mOutCount + count;
  while (held >= 8) {
    held -= 8;
    mOut.push_back(static_cast<uint8_t>(acc >> held));
  }
  mOutBits = static_cast<uint32_t>(acc & ((uint64_t{1} << held) - 1u));
  mOutCount = held;
}

void NetHuffmanCoder::PutCode(const Node* node) {
  uint64_t code = 0;  // the leaf's bit lowest, the root's highest
  int length = 0;
  const Node* n = node;
  for (; n->parent != nullptr && length < 64; n = n->parent, ++length)
    if (n->parent->right == n) code |= uint64_t{1} << length;
  // A path longer than 64 steps: the part above first.
  if (n->parent != nullptr) PutCode(n);
  if (length > 32) {
    PutBits(static_cast<uint32_t>(code >> 32), length - 32);
    PutBits(static_cast<uint32_t>(code), 32);
  } else if (length > 0) {
    PutBits(static_cast<uint32_t>(code), length);
  }
}

BitMessage* NetHuffmanCoder::Encode(const uint8_t* bytes, int count) {
  auto* out = new BitMessage();
  if (bytes == nullptr) count = 0;
  mOut.clear();
  mOut.reserve(static_cast<size_t>(count) + 64);
  mOutBits = 0;
  mOutCount = 0;
  if (!Reset()) {
    LogPrintf("?NetHuffmanCoder: no memory for the code tree");
    return out;
  }
  for (int i = 0; i < count; ++i) {
    const uint8_t c = bytes[i];
    if (Node* leaf = mLeaves[c]) {
      PutCode(leaf);
      Update(leaf);
    } else {
      if (mEscape != mRoot) PutCode(mEscape);
      PutBits(c, 8);
      if (!AddSymbol(c)) {
        LogPrintf("?NetHuffmanCoder: no memory for the code tree");
        break;
      }
    }
  }
  out->WriteBytes(mOut.data(), static_cast<int>(mOut.size()));
  if (mOutCount > 0) out->WriteBits(mOutBits, mOutCount);
  return out;
}

void NetHuffmanCoder::GatherBytes(const BitStream& message) {
  const int byteCount = (message.GetLength() + 7) / 8;
  mIn.resize(static_cast<size_t>(byteCount));
  const auto& blocks = message.GetBlocks();
  for (int b = 0; b * BitStream::kBlockBytes < byteCount; ++b) {
    const int part = byteCount - b * BitStream::kBlockBytes;
    std::memcpy(mIn.data() + b * BitStream::kBlockBytes, blocks[b],
                static_cast<size_t>(part < BitStream::kBlockBytes ? part : BitStream::kBlockBytes));
  }
}

bool NetHuffmanCoder::DecodeBits(const uint8_t* in, int start, int end, std::vector<uint8_t>& bytes, int& pos) {
  bytes.clear();
  pos = start;
  if (!Reset()) return false;
  while (pos < end) {
    Node* node = mRoot;
    while (node->left != nullptr) {  // a node with children has both
      if (pos >= end) return false;
      const int bit = (in[pos >> 3] >> (7 - (pos & 7))) & 1;
      ++pos;
      node = bit != 0 ? node->right : node->left;
    }
    if (node->weight > 0) {
      bytes.push_back(node->symbol);
      Update(node);
    } else {
      if (end - pos < 8) return false;
      uint32_t value = 0;
      for (int i = 0; i < 8; ++i, ++pos) value = (value << 1) | ((in[pos >> 3] >> (7 - (pos & 7))) & 1u);
      bytes.push_back(static_cast<uint8_t>(value));
      if (!AddSymbol(static_cast<uint8_t>(value))) return false;
    }
  }
  return true;
}

bool NetHuffmanCoder::Decode(BitMessage& message, int bitCount, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const int start = message.GetReadPosition();
  if (bitCount < 0 || bitCount > message.GetLength() - start) return false;
  GatherBytes(message);
  int pos = start;
  if (!DecodeBits(mIn.data(), start, start + bitCount, bytes, pos)) return false;
  message.SetReadPosition(pos);
  return true;
}

BitMessage* NetHuffmanCoder::Compress(const BitStream& source) {
  const int bits = source.GetLength();
  GatherBytes(source);
  BitMessage* out = Encode(mIn.data(), static_cast<int>(mIn.size()));
  // Unsigned arithmetic as on the wire: an empty message gives 0.
  const uint32_t pad = bits > 0 ? 7u - ((static_cast<uint32_t>(bits) - 1u) % 8u) : 0u;
  out->WriteBits(pad & 7u, 3);
  return out;
}

BitMessage* NetHuffmanCoder::Decompress(const BitStream& source) {
  const int bits = source.GetLength();
  if (bits < 3) return nullptr;  // no room for the filler count
  GatherBytes(source);
  std::vector<uint8_t> bytes;
  int pos = 0;
  if (!DecodeBits(mIn.data(), 0, bits - 3, bytes, pos)) return nullptr;
  uint32_t pad = 0;
  for (int i = 0; i < 3; ++i, ++pos) pad = (pad << 1) | ((mIn[pos >> 3] >> (7 - (pos & 7))) & 1u);
  const int byteCount = static_cast<int>(bytes.size());
  if (byteCount == 0 && pad != 0) return nullptr;  // fillers of no byte
  auto* out = new BitMessage();
  if (byteCount > 0) {
    out->WriteBytes(bytes.data(), byteCount - 1);
    out->WriteBits(static_cast<uint32_t>(bytes.back()) >> pad, 8 - static_cast<int>(pad));
  }
  return out;
}
