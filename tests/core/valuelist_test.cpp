// Named values read from NAME=value lines: number reading, blank and odd
// lines, look-ups by index and exact name, printing, and the fatal missing
// file.
#include "core/valuelist.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/testing.h"
#include "support/headless.h"

namespace {

class ValueListTest : public testsupport::THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    // The fatal report raised by the missing-file test then logs into the test's own temporary
    // folder.
    ErrorLogFolder = TempFolder();
  }
};

TEST_F(ValueListTest, ReadsEveryLineInOrder) {
  // The sample mixes both line endings and ends without one. The blank line still takes an index,
  // with an empty name and value 0. " -7x" reads as -7, since the blank is skipped and the x ends
  // the number, and "A=1=2" is split at its first equals sign, giving 1.
  const TString path =
      WriteFile("values.txt", "Speed=12\r\nhex=$1F\nbin=%101\nneg= -7x\n\nNoEquals\n=5\nA=1=2\nSpeed=99");
  std::shared_ptr<TValueList> list = TValueList::Create(path);
  struct {
    TString name;
    int value;
  } expected[] = {{u"Speed", 12},   {u"hex", 31}, {u"bin", 5}, {u"neg", -7},  {u"", 0},
                  {u"NoEquals", 0}, {u"", 5},     {u"A", 1},   {u"Speed", 99}};
  ASSERT_EQ(list->Count(), 9);
  for (int i = 0; i < 9; ++i) {
    std::shared_ptr<TValue> v = list->GetValueByIndex(i);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->name, expected[i].name) << i;
    EXPECT_EQ(v->value, expected[i].value) << i;
  }
  EXPECT_FALSE(list->GetValueByIndex(9));
  EXPECT_FALSE(list->GetValueByIndex(-1));

  EXPECT_EQ(list->GetValueByName(u"Speed")->value, 12);  // the first of that name
  EXPECT_FALSE(list->GetValueByName(u"speed"));          // names are case-sensitive
  // This compares pointers, so both look-ups must hand out the same stored object.
  EXPECT_EQ(list->GetValueByName(u"hex"), list->GetValueByIndex(1));
}

TEST_F(ValueListTest, AddingAndPrinting) {
  TValueList list;
  std::shared_ptr<TValue> a = list.AddValue(u"Lives", 3);
  list.AddTValue(TValue::Create(u"Score", -20));
  EXPECT_EQ(list.GetValueByIndex(0), a);
  EXPECT_EQ(list.Count(), 2);
  testing::internal::CaptureStdout();
  list.PrintList();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Lives=3\nScore=-20\n");
}

// The end of the process reaches the test as a TProcessEnd exception. If Create returns normally,
// FAIL leaves the test before the message text is compared.
TEST_F(ValueListTest, MissingFileIsFatal) {
  const TString path = TempFolder() + u"absent.txt";
  try {
    TValueList::Create(path);
    FAIL() << "no fatal report";
  } catch (const platform::test::TProcessEnd& e) {
    EXPECT_EQ(e.Code, 1);
  }
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Error loading file " + path);
}

}  // namespace
