// The calendar record: formatting by runs of letters, adding and differences
// by unit, day numbers and weekdays, comparison, the current date and time,
// and the language and 12-hour converters.
#include "core/datetime.h"

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "support/headless.h"

namespace {

// Each test starts with English names, builds its dates with At and mostly compares them as the
// text that Text makes of them, so a failure message shows the wrong field readably.
class DateTimeTest : public testsupport::THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    BuildDateTimeNames();
    DateTimeLanguage = TDateTime::lngEnglish;
  }
  void TearDown() override {
    // The language is a global, and the test that switches it to French does not switch it back;
    // tests of other fixtures could otherwise get French names.
    DateTimeLanguage = TDateTime::lngEnglish;
    THeadlessTest::TearDown();
  }
  // The fields are taken as given, so tests can also build dates no calendar has, such as month 13
  // or month 0.
  static TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    TDateTime t;
    t.Set_DateTimeSerial(y, mo, d, h, mi, s);
    return t;
  }
  static std::string Text(const TDateTime& t) {
    return platform::ToUtf8(TDateTime::Get_String(t, u"YYYY-MM-DD HH:NN:SS"));
  }
};

// A run of one letter is one field and its length selects the form: for March, M gives 3, MM 03,
// MMM Mar and MMMM March. Other characters are copied as they stand.
TEST_F(DateTimeTest, FormatsRunsOfFieldLetters) {
  const TDateTime t = At(2021, 3, 9, 15, 30, 12);
  struct {
    TString format, text;
  } cases[] = {
      {u"YYYY-MM-DD HHNNSS screenshot.png", u"2021-03-09 153012 screenshot.png"},
      {u"YY/M/D H:N:S", u"21/3/9 15:30:12"},
      {u"MMM MMMM DDD DDDD", u"Mar March Tue Tuesday"},
      {u"YYY|Y|MMMMM|DDDDD|HHH|NNN|SSS", u"||||||"},  // lengths without a meaning give ""
      {u"yyyy mm dd hh", u"yyyy mm dd hh"},           // letters are case-sensitive
      {u"", u""},
      {u"Week of Y", u"Week of "},
  };
  for (const auto& c : cases) EXPECT_EQ(TDateTime::Get_String(t, c.format), c.text) << platform::ToUtf8(c.format);

  // Years are padded with zeros on the left or cut to their last digits: 5 gives 0005 and 05,
  // 12345 gives 2345 and 45.
  EXPECT_EQ(TDateTime::Get_String(At(5, 1, 1), u"YYYY YY"), u"0005 05");
  EXPECT_EQ(TDateTime::Get_String(At(12345, 1, 1), u"YY YYYY"), u"45 2345");
  // Fields outside the name tables give no name rather than a crash.
  EXPECT_EQ(TDateTime::Get_String(At(2021, 13, 1), u"MMM|MMMM"), u"|");
  EXPECT_EQ(TDateTime::Get_String(At(2021, 0, 1), u"MMM|MMMM"), u"|");

  DateTimeLanguage = TDateTime::lngFrench;
  EXPECT_EQ(TDateTime::Get_String(At(2021, 2, 7), u"DDDD MMMM"), u"Dimanche F vrier");
}

// The width counts characters, and the rightmost ones are kept. The minus sign takes a place like
// a digit, so -5 is padded to 0-5, and width 0 leaves nothing.
TEST_F(DateTimeTest, FixedWidthNumbers) {
  struct {
    int value, width;
    TString text;
  } cases[] = {{7, 2, u"07"}, {2021, 2, u"21"}, {5, 4, u"0005"}, {123, 3, u"123"}, {-5, 3, u"0-5"}, {9, 0, u""}};
  for (const auto& c : cases) EXPECT_EQ(TDateTime::Get_String_Parser_Formater(c.value, c.width), c.text);
}

// An overflow carries into the larger units as far as needed: 30 minutes plus 150 make 180, so
// 23:30 gains three hours and becomes 02:00 on the next day. Months wrap at 12: November plus 14
// gives 25, which is January two years later. An unknown unit leaves the date as it was.
TEST_F(DateTimeTest, AddsByUnitWithCarries) {
  struct {
    TDateTime from;
    const char16_t* unit;
    int n;
    std::string to;
  } cases[] = {
      {At(2021, 12, 15), u"M", 1, "2022-01-15 00:00:00"},
      {At(2021, 11, 1), u"M", 14, "2023-01-01 00:00:00"},
      {At(2021, 3, 9), u"M", 24, "2023-03-09 00:00:00"},
      {At(2021, 3, 9), u"Y", -21, "2000-03-09 00:00:00"},
      {At(2021, 2, 28), u"D", 1, "2021-03-01 00:00:00"},
      {At(2020, 2, 28), u"D", 1, "2020-02-29 00:00:00"},
      {At(2021, 12, 31, 23, 59, 0), u"S", 75, "2022-01-01 00:00:15"},
      {At(2021, 1, 1, 22), u"H", 50, "2021-01-04 00:00:00"},
      {At(2021, 1, 1, 23, 30), u"N", 150, "2021-01-02 02:00:00"},
      {At(2021, 1, 1, 10, 5, 3), u"S", -10, "2021-01-01 10:05:-7"},  // no borrow below zero
      {At(2021, 3, 9), u"D", -9, "2021-02-28 00:00:00"},
      {At(2021, 3, 9), u"m", 5, "2021-03-09 00:00:00"},  // lower case: no unit
      {At(2021, 3, 9), u"W", 5, "2021-03-09 00:00:00"},
  };
  for (const auto& c : cases) {
    const TDateTime before = c.from;
    std::shared_ptr<TDateTime> r = TDateTime::Add(c.unit, c.n, c.from);
    ASSERT_TRUE(r);
    EXPECT_EQ(Text(*r), c.to) << platform::ToUtf8(c.unit) << c.n;
    EXPECT_EQ(Text(c.from), Text(before));  // the argument is not changed
  }
}

// Y subtracts the years alone; M gives 12 + 3 - 1 = 14 although the days run from 31 to 1; D
// ignores the time of day. H, N and S multiply the days and add the difference within the day, so
// N takes 01:02 as 62 minutes and drops the seconds. An unknown unit gives 0.
TEST_F(DateTimeTest, DifferencesByUnit) {
  const TDateTime a = At(2021, 1, 31, 22, 10, 5);
  const TDateTime b = At(2022, 3, 1, 1, 2, 3);
  const int days = TDateTime::Conv_Date2Julian(b) - TDateTime::Conv_Date2Julian(a);
  EXPECT_EQ(days, 394);
  struct {
    const char16_t* unit;
    int diff;
  } cases[] = {
      {u"Y", 1},
      {u"M", 14},
      {u"D", 394},
      {u"H", 394 * 24 + 1 - 22},
      {u"N", 394 * 1440 + 62 - (22 * 60 + 10)},
      {u"S", 394 * 86400 + 3723 - (22 * 3600 + 10 * 60 + 5)},
      {u"X", 0},
      {u"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TDateTime::Diff(c.unit, a, b), c.diff) << platform::ToUtf8(c.unit);
    EXPECT_EQ(TDateTime::Diff(c.unit, b, a), -c.diff) << platform::ToUtf8(c.unit);
  }
  // February counts 29 days in every fourth year, 2100 included.
  for (int year : {2019, 2020, 2021, 2100}) {
    EXPECT_EQ(TDateTime::Diff(u"D", At(year, 2, 1), At(year, 3, 1)), year % 4 == 0 ? 29 : 28) << year;
  }
}

TEST_F(DateTimeTest, DayNumbersAndWeekdays) {
  EXPECT_EQ(TDateTime::Conv_Date2Julian(At(2021, 3, 9)), 2459296);
  TDateTime t = At(1, 1, 1, 7, 8, 9);
  TDateTime::Conv_Julian2Date(2459296, t);
  EXPECT_EQ(Text(t), "2021-03-09 07:08:09");  // the time stays

  // The two conversions are inverses over a long run of days.
  TDateTime d;
  // Steps of 7 keep the loop short yet still reach each day of a four-year cycle, because 7 and
  // 1461 have no common factor. ASSERT stops at the first bad day instead of reporting thousands.
  for (int j = 2400000; j < 2500000; j += 7) {
    TDateTime::Conv_Julian2Date(j, d);
    ASSERT_GE(d.Month, 1);
    ASSERT_LE(d.Month, 12);
    ASSERT_EQ(TDateTime::Conv_Date2Julian(d), j);
  }

  struct {
    TDateTime date;
    int weekday;
  } cases[] = {{At(2000, 1, 1), 6}, {At(2021, 3, 9), 2}, {At(2024, 2, 29), 4}, {At(2023, 1, 1), 0}};
  // Weekdays count from Sunday as 0 to Saturday as 6, the same order as the day name tables.
  for (const auto& c : cases) EXPECT_EQ(TDateTime::WeekDay(c.date), c.weekday) << Text(c.date);
}

TEST_F(DateTimeTest, CompareAndCopy) {
  const TDateTime a = At(2021, 3, 9, 10, 0, 0);
  // The date decides before the time: 10:00 on the 9th is earlier than midnight on the 10th.
  EXPECT_LT(a.compare(At(2021, 3, 10)), 0);
  EXPECT_GT(a.compare(At(2021, 3, 9, 9, 59, 59)), 0);
  EXPECT_EQ(a.compare(At(2021, 3, 9, 10, 0, 0)), 0);
  EXPECT_LT(At(2020, 12, 31, 23, 59, 59).compare(At(2021, 1, 1)), 0);

  std::shared_ptr<TDateTime> target;
  a.Copy(target);
  ASSERT_TRUE(target);
  EXPECT_EQ(Text(*target), "2021-03-09 10:00:00");
  std::shared_ptr<TDateTime> same = target;
  At(1999, 2, 3, 4, 5, 6).Copy(target);
  EXPECT_EQ(target, same);  // an existing record is filled in, not replaced
  EXPECT_EQ(Text(*same), "1999-02-03 04:05:06");

  const TDateTime fresh = *TDateTime::Create();
  EXPECT_EQ(Text(fresh), "0000-00-00 00:00:00");
}

TEST_F(DateTimeTest, CurrentDateAndTimeComeFromTheSystemTexts) {
  struct {
    int y, mo, d, h, mi, s;
  } cases[] = {{2021, 3, 9, 15, 30, 12}, {1999, 12, 31, 23, 59, 59}, {2024, 1, 1, 0, 0, 0}};
  for (const auto& c : cases) {
    platform::test::FixDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s);
    TDateTime t;
    t.Set_DateTimeCurrent();
    EXPECT_EQ(Text(t), Text(At(c.y, c.mo, c.d, c.h, c.mi, c.s)));
  }
}

TEST_F(DateTimeTest, DebugLinePrintsPlainNumbers) {
  testing::internal::CaptureStdout();
  At(2021, 3, 9, 5, 4, 3).Debug_PrintDate();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "2021/3/9  5:4:3\n");
}

TEST_F(DateTimeTest, NameTables) {
  // The first index is the language, 0 for English and 1 for French; the second counts from 0, so
  // month 12 is at 11.
  EXPECT_EQ(ShortMonthNames[0][0], u"Jan");
  EXPECT_EQ(LongMonthNames[0][11], u"December");
  EXPECT_EQ(ShortDayNames[0][6], u"Sat");
  EXPECT_EQ(LongDayNames[1][0], u"Dimanche");
  EXPECT_EQ(ShortMonthNames[1][7], u"Ao t");
  EXPECT_EQ(LongMonthNames[1][11], u"D cembre");
}

// A month is matched by its three-letter English name in either case; a full name or empty text
// gives "". The date converters replace only the month and return a text without one unchanged.
// For the clock, hour 0 becomes 12am, 13 becomes 1pm, a leading zero is dropped, and empty text
// counts as hour 0.
TEST_F(DateTimeTest, LanguageAndClockConverters) {
  struct {
    TString (*convert)(const TString&);
    TString in, out;
  } cases[] = {
      {MonthToGerman, u"mar", u"M rz"},
      {MonthToGerman, u"OCT", u"Okt"},
      {MonthToFrench, u"Feb", u"F vr"},
      {MonthToSpanish, u"dec", u"Dic"},
      {MonthToFrench, u"March", u""},
      {MonthToSpanish, u"", u""},
      {DateToFrench, u"05 Aug 2012", u"05 Ao t 2012"},
      {DateToGerman, u"09 Mar 2021", u"09 M rz 2021"},
      {DateToSpanish, u"01 Jan 1999", u"01 Ene 1999"},
      {DateToGerman, u"05", u"05"},
      {TimeTo12Hour, u"00:30:00", u"12:30:00am"},
      {TimeTo12Hour, u"12:00:00", u"12:00:00pm"},
      {TimeTo12Hour, u"13:05:00", u"1:05:00pm"},
      {TimeTo12Hour, u"09:15:59", u"9:15:59am"},
      {TimeTo12Hour, u"", u"12am"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.convert(c.in), c.out) << platform::ToUtf8(c.in);
}

}  // namespace
