#pragma once
// The network's adaptive Huffman coder for message payloads. One exists from
// the network's start until after the base library's end (gNetHuffmanCoder).
class NetHuffmanCoder {
 public:
  NetHuffmanCoder();
  virtual ~NetHuffmanCoder();
  NetHuffmanCoder(const NetHuffmanCoder&) = delete;
  NetHuffmanCoder& operator=(const NetHuffmanCoder&) = delete;
};

// The coder; null before the start-up creates it and after it is deleted.
extern NetHuffmanCoder* gNetHuffmanCoder;
