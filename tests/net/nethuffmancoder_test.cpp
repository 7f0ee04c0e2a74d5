// The payload coder: the golden vectors, filler counts, broken streams and
// round trips, and its bits against a plain reading of the update rules.
#include "net/nethuffmancoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "net/lockedpool.h"

namespace {

// Rounds the bit length up, so 21 bits give 3 bytes and the unused low bits of the last byte are
// compared as well.
std::vector<uint8_t> CoderBytes(const BitMessage& m) {
  std::vector<uint8_t> out;
  for (int i = 0; i < (m.GetLength() + 7) / 8; ++i) out.push_back(m.GetByte(i));
  return out;
}

BitMessage MessageOf(const std::string& text) {
  BitMessage m;
  m.WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
  return m;
}

// Fixes the exact bits of the format, which both ends of a connection must agree on. The lengths
// add up as 8 + 1 + 8 + 2 + 8 + 3 = 30 for "abc" and 8 + 1 + 1 + 8 + 3 = 21 for "aab".
TEST(NetHuffmanCoder, GoldenVectors) {
  NetHuffmanCoder coder;
  struct Case {
    std::string text;
    std::vector<uint8_t> bytes;
    int bits;
  };
  const Case cases[] = {
      {"abc", {0x61, 0x31, 0x0C, 0x60}, 30},  // 0x61; escape 0, 0x62; escape 00, 0x63; filler count 000
      {"aab", {0x61, 0x98, 0x80}, 21},        // 0x61; leaf 1; escape 0, 0x62; 000
      {"", {0x00}, 3},
      {"a", {0x61, 0x00}, 11},
  };
  for (const Case& c : cases) {
    BitMessage in = MessageOf(c.text);
    // The caller owns the result of Compress and Decompress; null stands for a failure.
    std::unique_ptr<BitMessage> out(coder.Compress(in));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetLength(), c.bits) << c.text;
    EXPECT_EQ(CoderBytes(*out), c.bytes) << c.text;
    std::unique_ptr<BitMessage> back(coder.Decompress(*out));
    ASSERT_NE(back, nullptr) << c.text;
    EXPECT_EQ(CoderBytes(*back), CoderBytes(in)) << c.text;
    EXPECT_EQ(back->GetLength(), in.GetLength());
  }
}

TEST(NetHuffmanCoder, TheFillerCountRestoresTheBitLength) {
  NetHuffmanCoder coder;
  for (int bits : {1, 7, 8, 9, 13, 15, 16, 17, 255}) {
    BitMessage in;
    for (int i = 0; i < bits; ++i) in.WriteBit((i * 7) % 3 == 0);
    std::unique_ptr<BitMessage> out(coder.Compress(in));
    // The last 3 bits hold 7 - ((bits - 1) mod 8).
    out->SetReadPosition(out->GetLength() - 3);
    // Starts at a value that 3 bits cannot hold, so a read that stores nothing would be noticed.
    uint32_t filler = 99;
    ASSERT_TRUE(out->ReadBits(filler, 3));
    // The coder works on whole bytes, so a message of 13 bits is filled up to 16: 7 - (12 mod 8) =
    // 3 fillers.
    EXPECT_EQ(static_cast<int>(filler), 7 - (bits - 1) % 8) << bits;
    // The read position of out stands at its end after the check above, and decoding must still
    // give the whole message.
    std::unique_ptr<BitMessage> back(coder.Decompress(*out));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetLength(), bits);
    EXPECT_EQ(CoderBytes(*back), CoderBytes(in)) << bits;
  }
}

TEST(NetHuffmanCoder, BrokenStreamsDoNotDecode) {
  NetHuffmanCoder coder;
  BitMessage text = MessageOf("abcabcabd");
  std::unique_ptr<BitMessage> good(coder.Compress(text));
  struct Case {
    const char* name;
    int keep;  // leading bits of the good stream kept
  };
  // The good stream: 8 (a), 1+8 (b), 2+8 (c), then codes of known bytes, an
  // escape and the 8 bits of d, then 3.
  const Case cases[] = {
      {"no bits", 0},
      {"fewer than the filler count", 2},
      {"inside the first byte", 3 + 5},
      {"inside an escaped byte", 3 + 12},
  };
  for (const Case& c : cases) {
    BitMessage cut;
    // Copying starts at the read position and moves it, so every case has to rewind first.
    good->SetReadPosition(0);
    if (c.keep > 0) good->CopyUnreadTo(cut, c.keep);
    EXPECT_EQ(std::unique_ptr<BitMessage>(coder.Decompress(cut)), nullptr) << c.name;
  }
  // A stream ending inside a code.
  BitMessage inside;
  good->SetReadPosition(0);
  good->CopyUnreadTo(inside, 8 + 1);  // 'a', then the first bit of the escape code of 'b'... and 000 after
  inside.WriteBits(0, 3);
  EXPECT_EQ(std::unique_ptr<BitMessage>(coder.Decompress(inside)), nullptr);
  // Fillers without a byte.
  BitMessage fillers;
  // A count of 5 with no byte to take the fillers from is an error, whereas a count of 0 with no
  // payload is the valid empty message.
  fillers.WriteBits(0x5, 3);
  EXPECT_EQ(std::unique_ptr<BitMessage>(coder.Decompress(fillers)), nullptr);
}

TEST(NetHuffmanCoder, EveryMessageComesBackAsItWent) {
  NetHuffmanCoder coder;
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(12345);
  for (int round = 0; round < 400; ++round) {
    const int bits = static_cast<int>(random() % 20000);
    // An alphabet of 1 repeats a single byte and gives the most lopsided tree; 256 exercises the
    // escapes.
    const int alphabet = 1 + static_cast<int>(random() % 256);
    BitMessage in;
    int left = bits;
    while (left >= 8) {
      in.WriteBits(static_cast<uint32_t>(random() % alphabet), 8);
      left -= 8;
    }
    if (left > 0) in.WriteBits(random(), left);
    std::unique_ptr<BitMessage> out(coder.Compress(in));
    std::unique_ptr<BitMessage> back(coder.Decompress(*out));
    ASSERT_NE(back, nullptr) << round;
    ASSERT_EQ(back->GetLength(), bits) << round;
    ASSERT_EQ(CoderBytes(*back), CoderBytes(in)) << round;
  }
}

// The update rules read plainly: weight classes as lists, the leader at the
// back, swapped contents, a node moved from the back of its class to the front
// of the next.
class PlainCoder {
 public:
  // Every message starts with a fresh tree whose only node is both root and escape. The code of a
  // byte is written before the tree is updated, because a decoder has to read it with the tree as
  // it stood before that byte. No filler count is added.
  std::vector<int> Encode(const std::vector<uint8_t>& bytes) {
    nodes.clear();
    classes.clear();
    leaves.clear();
    root = escape = New();
    std::vector<int> bits;
    for (uint8_t c : bytes) {
      auto found = leaves.find(c);
      if (found != leaves.end()) {
        Code(found->second, bits);
        Update(found->second);
      } else {
        // While the escape is still the root its code is empty, so the first byte goes out as its
        // plain 8 bits.
        if (escape != root) Code(escape, bits);
        for (int i = 7; i >= 0; --i) bits.push_back((c >> i) & 1);
        Add(c);
      }
    }
    return bits;
  }
  int anomalies = 0;

 private:
  // The symbol counts only for leaves. The escape leaf keeps weight 0 and is in no class list.
  struct Node {
    int symbol = 0;
    unsigned weight = 0;
    Node *left = nullptr, *right = nullptr, *parent = nullptr;
  };
  Node* New() {
    nodes.push_back(std::make_unique<Node>());
    return nodes.back().get();
  }
  // The walk runs from the node up to the root, so the path is appended in reverse. A left branch
  // is 0 and a right branch 1.
  void Code(Node* n, std::vector<int>& bits) {
    std::vector<int> path;
    for (; n->parent != nullptr; n = n->parent) path.push_back(n->parent->right == n ? 1 : 0);
    bits.insert(bits.end(), path.rbegin(), path.rend());
  }
  // Raises the weight of x by one and then does the same up to the root. Only the leader may leave
  // its class, so x first trades contents with it. A leader that is the parent of x cannot trade
  // with its own child; it is updated first, which takes it out of the class, and parentFirst
  // keeps it from being counted twice.
  void Update(Node* x) {
    if (x == nullptr) return;
    Node* leader = classes[x->weight].back();
    bool parentFirst = false;
    if (leader == x) {
    } else if (leader == x->parent) {
      Update(x->parent);
      parentFirst = true;
    } else {
      // The two nodes keep their places in the tree and swap what hangs below them, so the moved
      // children need new parent pointers and the leaf map must follow the symbols.
      std::swap(x->left, leader->left);
      std::swap(x->right, leader->right);
      for (Node* child : {x->left, x->right})
        if (child) child->parent = x;
      for (Node* child : {leader->left, leader->right})
        if (child) child->parent = leader;
      std::swap(x->symbol, leader->symbol);
      std::swap(x->weight, leader->weight);
      for (Node* n : {x, leader})
        if (!n->left && !n->right) leaves[static_cast<uint8_t>(n->symbol)] = n;
      // The contents of x now live in the leader's node, and the update goes on from there.
      x = leader;
    }
    std::deque<Node*>& below = classes[x->weight];
    // Counts each time a node is taken out that was not at the back of its list. The test expects
    // none.
    if (below.back() != x) ++anomalies;
    below.pop_back();
    ++x->weight;
    classes[x->weight].push_front(x);
    if (!parentFirst) Update(x->parent);
  }
  // The old escape becomes an inner node with the new leaf on its right and the new escape on its
  // left. It already starts with weight 1 for that leaf, so the update begins at its parent. After
  // 'a' the escape code is 0, after 'b' it is 00.
  void Add(uint8_t c) {
    Node* e = escape;
    e->weight = 1;
    classes[1].push_front(e);
    Node* r = New();
    r->symbol = c;
    r->weight = 1;
    r->parent = e;
    e->right = r;
    leaves[c] = r;
    classes[1].push_front(r);
    Node* l = New();
    l->parent = e;
    e->left = l;
    Update(e->parent);
    escape = l;
  }

  std::vector<std::unique_ptr<Node>> nodes;
  std::map<unsigned, std::deque<Node*>> classes;
  std::map<uint8_t, Node*> leaves;
  Node* root = nullptr;
  Node* escape = nullptr;
};

TEST(NetHuffmanCoder, BitsFollowTheUpdateRulesExactly) {
  NetHuffmanCoder coder;
  PlainCoder plain;
  std::mt19937 random(99);
  for (int round = 0; round < 150; ++round) {
    const int count = static_cast<int>(random() % 3000);
    // Small alphabets make heavy weights and many swaps, and every third round may use all byte
    // values. Odd rounds add runs of up to 20 equal bytes.
    const int alphabet = 1 + static_cast<int>(random() % (round % 3 == 0 ? 256 : 12));
    std::vector<uint8_t> bytes;
    while (static_cast<int>(bytes.size()) < count) {
      const uint8_t c = static_cast<uint8_t>(random() % alphabet);
      const int run = 1 + static_cast<int>(random() % (round % 2 == 0 ? 1 : 20));
      for (int i = 0; i < run && static_cast<int>(bytes.size()) < count; ++i) bytes.push_back(c);
    }
    // Encode writes no filler count, so its length can be compared directly with the plain
    // coder's.
    std::unique_ptr<BitMessage> coded(coder.Encode(bytes.data(), static_cast<int>(bytes.size())));
    const std::vector<int> expected = plain.Encode(bytes);
    ASSERT_EQ(coded->GetLength(), static_cast<int>(expected.size())) << round;
    coded->SetReadPosition(0);
    for (size_t i = 0; i < expected.size(); ++i) {
      bool bit = false;
      ASSERT_TRUE(coded->ReadBit(bit));
      ASSERT_EQ(bit ? 1 : 0, expected[i]) << "round " << round << " bit " << i;
    }
  }
  EXPECT_EQ(plain.anomalies, 0);
}

// The constructor installs the coder and the destructor removes it. The first check needs every
// coder of the earlier tests to be gone.
TEST(NetHuffmanCoder, InstalledAsTheStreamsCoderWhileItExists) {
  ASSERT_EQ(BitStream::GetCoder(), nullptr);
  {
    NetHuffmanCoder coder;
    EXPECT_EQ(BitStream::GetCoder(), &coder);
    BitMessage in = MessageOf("hello hello");
    std::unique_ptr<BitMessage> out(in.Compress());
    ASSERT_NE(out, nullptr);
    std::unique_ptr<BitMessage> back(out->Decompress());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(CoderBytes(*back), CoderBytes(in));
  }
  EXPECT_EQ(BitStream::GetCoder(), nullptr);
}

TEST(NetHuffmanCoder, NodesGoBackToTheirPool) {
  LockedPoolBase* nodes = nullptr;
  {
    NetHuffmanCoder coder;
    BitMessage in = MessageOf(std::string(5000, 'x') + "every byte value once");
    std::unique_ptr<BitMessage>(coder.Compress(in));
    // The pool is found by its name. It outlives the coder, so the pointer may still be used after
    // the block.
    for (int i = 0; i < LockedPoolBase::GetPoolCount(); ++i)
      if (std::string(LockedPoolBase::GetPool(i)->GetName()) == "coder nodes") nodes = LockedPoolBase::GetPool(i);
    ASSERT_NE(nodes, nullptr);
    EXPECT_GT(nodes->GetInUseCount(), 0);
  }
  EXPECT_EQ(nodes->GetInUseCount(), 0);
}

}  // namespace
