// TValue and TValueList: named whole numbers read from a text file of
// NAME=value lines, kept in file order and found by index or exact name.
// Depends on platform (lists, strings), core/errors.h and core/texthelpers.h.
#pragma once

#include <memory>

#include "platform/list.h"
#include "platform/string.h"

class TValue {
 public:
  virtual ~TValue() = default;
  TString name;
  int value = 0;

  static std::shared_ptr<TValue> Create(const TString& name, int value);
  // "name=value" on the standard output.
  virtual int PrintValue() const;
};

class TValueList : public TList<std::shared_ptr<TValue>> {
 public:
  virtual ~TValueList() = default;

  // A new list filled from the file at path.
  static std::shared_ptr<TValueList> Create(const TString& path);
  virtual int AddTValue(const std::shared_ptr<TValue>& v);
  virtual std::shared_ptr<TValue> AddValue(const TString& name, int value);
  // Counted from 0; null when out of range.
  virtual std::shared_ptr<TValue> GetValueByIndex(int i) const;
  // The first value with exactly this name (case counts); null when none.
  virtual std::shared_ptr<TValue> GetValueByName(const TString& name) const;
  virtual int PrintList() const;
  // Every line of the file becomes a value, blank lines included; a file that
  // cannot be read is fatal: "Error loading file <path>".
  virtual int Read(const TString& path);
};
