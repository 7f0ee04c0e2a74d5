#pragma once
// The link operations list and cachedlist share. Their nodes have next and
// prev; the lists keep head, tail and count and decide where nodes come from
// and go to.

namespace listlinks {

// Links node after tail.
template <class Node>
void LinkLast(Node*& head, Node*& tail, Node* node) {
  node->next = nullptr;
  node->prev = tail;
  if (tail != nullptr)
    tail->next = node;
  else
    head = node;
  tail = node;
}

// Takes node out of the chain; its own links stay as they were.
template <class Node>
void Unlink(Node*& head, Node*& tail, Node* node) {
  if (node->prev != nullptr)
    node->prev->next = node->next;
  else
    head = node->next;
  if (node->next != nullptr)
    node->next->prev = node->prev;
  else
    tail = node->prev;
}

// Deletes the chain from first on, following next.
template <class Node>
void DeleteChain(Node* first) {
  for (Node* n = first; n != nullptr;) {
    Node* next = n->next;
    delete n;
    n = next;
  }
}

}  // namespace listlinks
