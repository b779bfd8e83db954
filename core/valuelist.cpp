// TValue and TValueList: creation, look-ups, printing and reading the lines of
// a NAME=value file. Depends on core/valuelist.h, core/errors.h,
// core/texthelpers.h and platform (files, strings, system).
#include "core/valuelist.h"

#include "core/errors.h"
#include "core/texthelpers.h"
#include "platform/files.h"
#include "platform/system.h"

// Turns the lines of a text file into named numbers and finds them again by position or name.
// Create passes its path to Read, which splits each line and sends the parts through AddValue to
// AddTValue, the step that appends to the list. File order is therefore list order, which the
// look-up by name relies on.
std::shared_ptr<TValue> TValue::Create(const TString& name, int value) {
  auto v = std::make_shared<TValue>();
  v->name = name;
  v->value = value;
  return v;
}

int TValue::PrintValue() const {
  platform::PrintLine(name + u"=" + platform::IntToText(value));
  return 0;
}

std::shared_ptr<TValueList> TValueList::Create(const TString& path) {
  auto list = std::make_shared<TValueList>();
  list->Read(path);
  return list;
}

int TValueList::AddTValue(const std::shared_ptr<TValue>& v) {
  AddLast(v);
  return 0;
}

std::shared_ptr<TValue> TValueList::AddValue(const TString& name, int value) {
  std::shared_ptr<TValue> v = TValue::Create(name, value);
  AddTValue(v);
  return v;
}

std::shared_ptr<TValue> TValueList::GetValueByIndex(int i) const { return At(i); }

// Nothing stops a name from being added twice: with A=1 ahead of A=2, asking for A gives the entry
// holding 1.
std::shared_ptr<TValue> TValueList::GetValueByName(const TString& name) const {
  for (TLink* l = FirstLink(); l; l = NextLink(l)) {
    if (l->Value() && l->Value()->name == name) return l->Value();
  }
  return nullptr;
}

int TValueList::PrintList() const {
  for (const std::shared_ptr<TValue>& v : ToVector()) {
    if (v) v->PrintValue();
  }
  return 0;
}

// Appends without clearing, so a second file's values follow those already held.
int TValueList::Read(const TString& path) {
  std::unique_ptr<platform::TStream> s = ReadFileSafe(path);
  if (!s) return 0;
  while (!s->AtEnd()) {
    const TString line = s->ReadLine8();
    AddValue(IniLineName(line), platform::TextToInt(IniLineValue(line)));
  }
  s->Close();
  return 1;
}
