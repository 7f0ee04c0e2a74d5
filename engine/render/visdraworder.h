#pragma once
// A list kept in draw order: an entry goes in after those that draw before it or tie with it,
// and comes out wherever it stands (also when its order changed since it went in).

#include <algorithm>
#include <vector>

template <class T, class Before>
void VisInsertInDrawOrder(std::vector<T*>& list, T* entry, Before before) {
  list.insert(std::upper_bound(list.begin(), list.end(), entry, before), entry);
}

template <class T, class Before>
void VisRemoveFromDrawOrder(std::vector<T*>& list, T* entry, Before before) {
  auto at = std::lower_bound(list.begin(), list.end(), entry, before);
  if (at != list.end() && *at == entry)
    list.erase(at);
  else
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
}
