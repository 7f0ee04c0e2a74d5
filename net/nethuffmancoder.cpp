#include "net/nethuffmancoder.h"

NetHuffmanCoder* gNetHuffmanCoder = nullptr;

NetHuffmanCoder::NetHuffmanCoder() = default;

NetHuffmanCoder::~NetHuffmanCoder() {
  if (gNetHuffmanCoder == this) gNetHuffmanCoder = nullptr;
}
