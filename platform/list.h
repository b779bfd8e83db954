// TList and TMap: the ordered linked list and the ordered keyed table that the
// program's lists and tables are built on. Header-only; standard library only.
//
// TList keeps its elements in order and may be walked while elements are
// removed, by the element being visited or by anyone else: removed elements
// that were not visited yet are skipped, elements added during the walk are
// visited. Elements are compared by == (identity for std::shared_ptr).
//
// Names: namespace platform, made visible at global scope as well.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/string.h"

namespace platform {

template <class T>
class TList {
 public:
  // A position in the list; stays valid while other elements are removed.
  class TLink {
   public:
    const T& Value() const { return m_value; }
    T& Value() { return m_value; }
    bool Removed() const { return m_dead; }

   private:
    friend class TList;
    explicit TLink(T v) : m_value(std::move(v)) {}
    T m_value;
    TLink* m_prev = nullptr;
    TLink* m_next = nullptr;
    bool m_dead = false;
  };

  TList() = default;
  TList(const TList& other) {
    for (const T& v : other.ToVector()) AddLast(v);
  }
  TList& operator=(const TList& other) {
    if (this != &other) {
      std::vector<T> vals = other.ToVector();
      Clear();
      for (const T& v : vals) AddLast(v);
    }
    return *this;
  }
  virtual ~TList() { FreeAll(); }

  TLink* AddLast(T v) {
    TLink* l = new TLink(std::move(v));
    l->m_prev = m_tail;
    if (m_tail)
      m_tail->m_next = l;
    else
      m_head = l;
    m_tail = l;
    ++m_count;
    return l;
  }
  TLink* AddFirst(T v) {
    TLink* l = new TLink(std::move(v));
    l->m_next = m_head;
    if (m_head)
      m_head->m_prev = l;
    else
      m_tail = l;
    m_head = l;
    ++m_count;
    return l;
  }
  // Inserts before the link (at the end when it is null or removed).
  TLink* InsertBefore(TLink* at, T v) {
    if (!at || at->m_dead) return AddLast(std::move(v));
    TLink* l = new TLink(std::move(v));
    l->m_next = at;
    l->m_prev = at->m_prev;
    if (at->m_prev)
      at->m_prev->m_next = l;
    else
      m_head = l;
    at->m_prev = l;
    ++m_count;
    return l;
  }
  // Inserts before the first element equal to `existing` (at the end when absent).
  TLink* InsertBefore(const T& existing, T v) { return InsertBefore(FindLink(existing), std::move(v)); }

  // Removes the first element equal to v; false when absent.
  bool Remove(const T& v) {
    TLink* l = FindLink(v);
    if (!l) return false;
    RemoveLink(l);
    return true;
  }
  // Removes the first element for which pred is true; false when none is.
  template <class F>
  bool RemoveFirstIf(F pred) {
    for (TLink* l = FirstLink(); l; l = NextLink(l)) {
      if (pred(l->m_value)) {
        RemoveLink(l);
        return true;
      }
    }
    return false;
  }
  void RemoveLink(TLink* l) {
    if (!l || l->m_dead) return;
    l->m_dead = true;
    --m_count;
    if (m_walkers > 0) {
      m_hasDead = true;  // unlinked once no walk is running
    } else {
      Unlink(l);
      delete l;
    }
  }
  void Clear() {
    for (TLink* l = m_head; l; l = l->m_next) {
      if (!l->m_dead) {
        l->m_dead = true;
        --m_count;
      }
    }
    if (m_walkers > 0)
      m_hasDead = true;
    else
      FreeAll();
  }

  int Count() const { return m_count; }
  bool IsEmpty() const { return m_count == 0; }
  T First() const {
    TLink* l = FirstLink();
    return l ? l->m_value : T{};
  }
  T Last() const {
    for (TLink* l = m_tail; l; l = l->m_prev)
      if (!l->m_dead) return l->m_value;
    return T{};
  }
  // T{} when the index is out of range.
  T At(int index) const {
    if (index < 0) return T{};
    for (TLink* l = FirstLink(); l; l = NextLink(l))
      if (index-- == 0) return l->m_value;
    return T{};
  }
  bool Contains(const T& v) const { return FindLink(v) != nullptr; }
  int IndexOf(const T& v) const {
    int i = 0;
    for (TLink* l = FirstLink(); l; l = NextLink(l), ++i)
      if (l->m_value == v) return i;
    return -1;
  }
  std::vector<T> ToVector() const {
    std::vector<T> out;
    out.reserve(m_count);
    for (TLink* l = FirstLink(); l; l = NextLink(l)) out.push_back(l->m_value);
    return out;
  }

  TLink* FirstLink() const { return Live(m_head); }
  TLink* NextLink(const TLink* l) const { return l ? Live(l->m_next) : nullptr; }
  TLink* FindLink(const T& v) const {
    for (TLink* l = FirstLink(); l; l = NextLink(l))
      if (l->m_value == v) return l;
    return nullptr;
  }

  // Visits every element in order; f(T&) may remove or add elements. The
  // value is held by a copy during the call, so an element that removes
  // itself stays alive until f returns.
  template <class F>
  void ForEach(F f) {
    TWalk walk(*this);
    for (TLink* l = FirstLink(); l; l = NextLink(l)) {
      T v = l->m_value;
      f(v);
    }
  }
  // Like ForEach; stops when f returns true.
  template <class F>
  bool FindIf(F f) {
    TWalk walk(*this);
    for (TLink* l = FirstLink(); l; l = NextLink(l)) {
      T v = l->m_value;
      if (f(v)) return true;
    }
    return false;
  }

  // Stable sort: a ends up after b exactly when compare(a, b) > 0.
  template <class C>
  void Sort(C compare) {
    std::vector<T> vals = ToVector();
    std::stable_sort(vals.begin(), vals.end(), [&](const T& x, const T& y) { return compare(y, x) > 0; });
    TLink* l = FirstLink();
    for (const T& v : vals) {
      l->m_value = v;
      l = NextLink(l);
    }
  }

  // Range-for support; removal-safe like ForEach while the iterator lives.
  class iterator {
   public:
    iterator() = default;
    iterator(const iterator& o) : m_list(o.m_list), m_link(o.m_link) {
      if (m_list) ++m_list->m_walkers;
    }
    iterator& operator=(const iterator& o) {
      if (this != &o) {
        Release();
        m_list = o.m_list;
        m_link = o.m_link;
        if (m_list) ++m_list->m_walkers;
      }
      return *this;
    }
    ~iterator() { Release(); }
    T& operator*() const { return m_link->m_value; }
    T* operator->() const { return &m_link->m_value; }
    iterator& operator++() {
      m_link = m_list->NextLink(m_link);
      return *this;
    }
    bool operator==(const iterator& o) const { return m_link == o.m_link; }
    bool operator!=(const iterator& o) const { return m_link != o.m_link; }

   private:
    friend class TList;
    iterator(TList* list, TLink* link) : m_list(list), m_link(link) {
      if (m_list) ++m_list->m_walkers;
    }
    void Release() {
      if (m_list && --m_list->m_walkers == 0) m_list->Purge();
      m_list = nullptr;
    }
    TList* m_list = nullptr;
    TLink* m_link = nullptr;
  };
  iterator begin() { return iterator(this, FirstLink()); }
  iterator end() { return iterator(nullptr, nullptr); }

 private:
  struct TWalk {
    explicit TWalk(TList& l) : list(l) { ++list.m_walkers; }
    ~TWalk() {
      if (--list.m_walkers == 0) list.Purge();
    }
    TList& list;
  };
  TLink* Live(TLink* l) const {
    while (l && l->m_dead) l = l->m_next;
    return l;
  }
  void Unlink(TLink* l) {
    if (l->m_prev)
      l->m_prev->m_next = l->m_next;
    else
      m_head = l->m_next;
    if (l->m_next)
      l->m_next->m_prev = l->m_prev;
    else
      m_tail = l->m_prev;
  }
  void Purge() {
    if (!m_hasDead) return;
    m_hasDead = false;
    for (TLink* l = m_head; l;) {
      TLink* next = l->m_next;
      if (l->m_dead) {
        Unlink(l);
        delete l;
      }
      l = next;
    }
  }
  void FreeAll() {
    for (TLink* l = m_head; l;) {
      TLink* next = l->m_next;
      delete l;
      l = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
    m_hasDead = false;
  }

  TLink* m_head = nullptr;
  TLink* m_tail = nullptr;
  int m_count = 0;
  int m_walkers = 0;
  bool m_hasDead = false;
};

// Ordered by the keys' code units (ordinal order). Callers upper-case keys
// where names are compared without case.
template <class V>
class TMap {
 public:
  virtual ~TMap() = default;
  void Insert(const TString& key, V v) { m_items[key] = std::move(v); }  // replaces
  V Find(const TString& key) const {                                     // V{} when absent
    auto it = m_items.find(key);
    return it == m_items.end() ? V{} : it->second;
  }
  bool Contains(const TString& key) const { return m_items.count(key) != 0; }
  bool Erase(const TString& key) { return m_items.erase(key) != 0; }
  void Clear() { m_items.clear(); }
  int Count() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  // f(const TString& key, const V& value), ascending keys. Iterates over a
  // snapshot, so f may change the map.
  template <class F>
  void ForEach(F f) const {
    std::vector<std::pair<TString, V>> snap(m_items.begin(), m_items.end());
    for (auto& kv : snap) f(kv.first, kv.second);
  }
  std::vector<TString> Keys() const {
    std::vector<TString> out;
    for (auto& kv : m_items) out.push_back(kv.first);
    return out;
  }
  const std::map<TString, V>& Items() const { return m_items; }

 private:
  std::map<TString, V> m_items;
};

}  // namespace platform

using platform::TList;
using platform::TMap;
