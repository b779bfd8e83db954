// TDateTime arithmetic, day numbers, weekday and formatting; the name tables;
// the language and 12-hour converters. Depends on core/datetime.h,
// core/texthelpers.h (substrings) and platform (strings, system).
#include "core/datetime.h"

#include "core/texthelpers.h"
#include "platform/system.h"

// Does calendar arithmetic by turning dates into day numbers and back: day steps, differences and
// comparison use Conv_Date2Julian, while hours, minutes and seconds carry upward until they reach
// the day. Formatting splits a pattern into runs of equal characters and takes names from the four
// global tables, which stay empty until BuildDateTimeNames has run. The month converters read the
// constant arrays instead, so they depend neither on that call nor on DateTimeLanguage. The
// setters store fields without a range check.
TString ShortMonthNames[2][12];
TString LongMonthNames[2][12];
TString ShortDayNames[2][7];
TString LongDayNames[2][7];
int DateTimeLanguage = TDateTime::lngEnglish;

namespace {

using platform::IntToText;
using platform::TextToInt;

// French names carry a blank where an accented letter would stand.
const char16_t* const kShortMonths[2][12] = {
    {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"},
    {u"Janv", u"F vr", u"Mars", u"Avr", u"Mai", u"Juin", u"Juil", u"Ao t", u"Sept", u"Oct", u"Nov", u"D c"}};
const char16_t* const kLongMonths[2][12] = {{u"January", u"February", u"March", u"April", u"May", u"June", u"July",
                                             u"August", u"September", u"October", u"November", u"December"},
                                            {u"Janvier", u"F vrier", u"Mars", u"Avril", u"Mai", u"Juin", u"Juillet",
                                             u"Ao t", u"Septembre", u"Octobre", u"Novembre", u"D cembre"}};
const char16_t* const kShortDays[2][7] = {{u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"},
                                          {u"Dim", u"Lun", u"Mar", u"Mer", u"Jeu", u"Ven", u"Sam"}};
const char16_t* const kLongDays[2][7] = {
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
    {u"Dimanche", u"Lundi", u"Mardi", u"Mercredi", u"Jeudi", u"Vendredi", u"Samedi"}};

// An entry of a name table; "" for a field outside the table.
template <size_t N>
TString NameAt(const TString (&table)[2][N], int index) {
  // A fresh record has Month 0, which arrives here as index -1. The language is tested too, since
  // it is a plain global that can hold any number.
  if (DateTimeLanguage < 0 || DateTimeLanguage > 1 || index < 0 || index >= static_cast<int>(N)) return TString();
  return table[DateTimeLanguage][index];
}

// Months January .. December, compared with the upper-cased argument.
TString MonthFromTable(const TString& month, const char16_t* const (&names)[12]) {
  const TString upper = platform::UpperCase(month);
  const TString list = TDateTime::MonthList;
  for (int i = 0; i < 12; ++i) {
    // Stepping by three letters keeps matches on month boundaries: ANF occurs in the list across
    // JAN and FEB but finds nothing.
    if (upper == list.substr(static_cast<size_t>(i) * 3, 3)) return names[i];
  }
  return TString();
}

// Positions count from 1. 05 Jan 2024 splits into the day with its blank, the month, and the blank
// with the year, and becomes 05 Ene 2024 in Spanish. An unknown month drops out and leaves both
// blanks.
TString DateInLanguage(const TString& date, const char16_t* const (&names)[12]) {
  return SubstringOrEmpty(date, 1, 3) + MonthFromTable(SubstringOrEmpty(date, 4, 3), names) +
         SubstringOrEmpty(date, 7, 5);
}

const char16_t* const kGermanMonths[12] = {u"Jan",  u"Feb", u"M rz", u"April", u"Mai", u"Juni",
                                           u"Juli", u"Aug", u"Sept", u"Okt",   u"Nov", u"Dez"};
const char16_t* const kSpanishMonths[12] = {u"Ene", u"Feb", u"Mar", u"Abr", u"May", u"Jun",
                                            u"Jul", u"Ago", u"Sep", u"Oct", u"Nov", u"Dic"};

// The one step of Add for a unit; r is changed in place.
void AddInPlace(char16_t unit, int n, TDateTime& r);

// Adds n to a field of the given base, carrying whole bases into the next
// larger unit.
void AddCarried(int n, TDateTime& r, int& field, int base, char16_t upper) {
  // Whole bases in n go up first, then the sum of field and remainder may carry once more. For
  // 23:50 plus 75 minutes, one hour moves to 00:50 of the next day, the remaining 15 make 65
  // minutes, and the second carry gives 01:05.
  if (n / base != 0) {
    AddInPlace(upper, n / base, r);
    n = n % base;
  }
  field += n;
  if (field / base > 0) {
    const int carry = field / base;
    field = field % base;
    AddInPlace(upper, carry, r);
  }
}

// Recursive through AddCarried, which calls back with the next larger unit; the chain from seconds
// ends at the day, which does not carry through AddCarried.
void AddInPlace(char16_t unit, int n, TDateTime& r) {
  switch (unit) {
    case u'Y': r.Year += n; break;
    case u'M':
      // Whole years are split off so the loop below has little left to do: November 2020 plus 14
      // months gives 2021 and month 13, which becomes January 2022.
      if (n / 12 != 0) {
        r.Year += n / 12;
        r.Month += n % 12;
      } else {
        r.Month += n;
      }
      while (r.Month > 12) {
        r.Month -= 12;
        r.Year += 1;
      }
      break;
    // The day number is computed before r is overwritten, and it takes month ends, leap days and
    // negative n without special cases.
    case u'D': TDateTime::Conv_Julian2Date(TDateTime::Conv_Date2Julian(r) + n, r); break;
    case u'H': AddCarried(n, r, r.Hour, 24, u'D'); break;
    case u'N': AddCarried(n, r, r.Minute, 60, u'H'); break;
    case u'S': AddCarried(n, r, r.Second, 60, u'N'); break;
    default: break;
  }
}

// The single letter of a unit text, or 0 when it is not one of the six.
char16_t UnitLetter(const TString& unit) {
  // Units are case-sensitive. The 0 makes Add return a plain copy and Diff return 0.
  if (unit.size() != 1) return 0;
  switch (unit[0]) {
    case u'Y':
    case u'M':
    case u'D':
    case u'H':
    case u'N':
    case u'S': return unit[0];
    default: return 0;
  }
}

long long SecondsOfDay(const TDateTime& t) { return t.Hour * 3600LL + t.Minute * 60LL + t.Second; }

}  // namespace

int BuildDateTimeNames() {
  for (int lang = 0; lang < 2; ++lang) {
    for (int i = 0; i < 12; ++i) {
      ShortMonthNames[lang][i] = kShortMonths[lang][i];
      LongMonthNames[lang][i] = kLongMonths[lang][i];
    }
    for (int i = 0; i < 7; ++i) {
      ShortDayNames[lang][i] = kShortDays[lang][i];
      LongDayNames[lang][i] = kLongDays[lang][i];
    }
  }
  return 0;
}

std::shared_ptr<TDateTime> TDateTime::Create() { return std::make_shared<TDateTime>(); }

std::shared_ptr<TDateTime> TDateTime::Add(const TString& unit, int n, const TDateTime& dt) {
  auto r = Create();
  dt.Copy(r);
  if (const char16_t u = UnitLetter(unit)) AddInPlace(u, n, *r);
  return r;
}

int TDateTime::Diff(const TString& unit, const TDateTime& a, const TDateTime& b) {
  const long long days = static_cast<long long>(Conv_Date2Julian(b)) - Conv_Date2Julian(a);
  long long d = 0;
  switch (UnitLetter(unit)) {
    // Years and months compare fields only, so 31 December to 1 January counts as one year.
    case u'Y': d = static_cast<long long>(b.Year) - a.Year; break;
    case u'M': d = (static_cast<long long>(b.Year) - a.Year) * 12 + b.Month - a.Month; break;
    case u'D': d = days; break;
    // Minutes are ignored, so 10:59 to 11:00 counts as one hour.
    case u'H': d = days * 24 + b.Hour - a.Hour; break;
    case u'N': d = days * 1440 + (b.Hour * 60LL + b.Minute) - (a.Hour * 60LL + a.Minute); break;
    case u'S': d = days * 86400 + SecondsOfDay(b) - SecondsOfDay(a); break;
    default: break;
  }
  return static_cast<int>(d);
}

TString TDateTime::Get_String(const TDateTime& dt, const TString& format) {
  TString out;
  size_t i = 0;
  while (i < format.size()) {
    // j ends one past the run, which equals the 1-based position of its last character: YYYY at
    // the start of a format is passed on with end 4 and count 4.
    size_t j = i + 1;
    while (j < format.size() && format[j] == format[i]) ++j;
    out += Get_String_Parser(format, format[i], static_cast<int>(j), static_cast<int>(j - i), dt);
    i = j;
  }
  return out;
}

TString TDateTime::Get_String_Parser(const TString& format, char16_t letter, int end, int count, const TDateTime& dt) {
  // One letter prints the plain number and two pad it to two digits; longer runs that reach this
  // point yield nothing.
  auto number = [&](int value) {
    if (count == 1) return IntToText(value);
    if (count == 2) return Get_String_Parser_Formater(value, 2);
    return TString();
  };
  switch (letter) {
    case u'Y':
      if (count == 2) return Get_String_Parser_Formater(dt.Year, 2);
      if (count == 4) return Get_String_Parser_Formater(dt.Year, 4);
      return TString();
    case u'M':
      if (count == 3) return NameAt(ShortMonthNames, dt.Month - 1);
      if (count == 4) return NameAt(LongMonthNames, dt.Month - 1);
      return number(dt.Month);
    case u'D':
      if (count == 3) return NameAt(ShortDayNames, WeekDay(dt));
      if (count == 4) return NameAt(LongDayNames, WeekDay(dt));
      return number(dt.Day);
    case u'H': return number(dt.Hour);
    case u'N': return number(dt.Minute);
    case u'S': return number(dt.Second);
    // Separators and other characters, lower-case letters included, are copied from the format as
    // they stand.
    default: return SubstringOrEmpty(format, end - count + 1, count);
  }
}

TString TDateTime::Get_String_Parser_Formater(int value, int width) {
  const TString text = IntToText(value);
  // Tested before the cast, which would turn a negative width into a huge one. With width 2, 7
  // gives 07 and 2024 gives 24.
  if (width <= 0) return TString();
  const size_t w = static_cast<size_t>(width);
  if (text.size() >= w) return text.substr(text.size() - w);
  return TString(w - text.size(), u'0') + text;
}

int TDateTime::Conv_Date2Julian(const TDateTime& dt) {
  const long long y = dt.Year, m = dt.Month, d = dt.Day;
  // (m - 9) / 7 truncates to -1 for January and February and to 0 otherwise, so a leap day counts
  // only from March on. 1 January 2000 gives 2451558.
  return static_cast<int>(367 * y - (7 * (y + 5001 + (m - 9) / 7)) / 4 + (275 * m) / 9 + d + 1729777);
}

int TDateTime::Conv_Julian2Date(int dayNumber, TDateTime& dt) {
  const long long f = static_cast<long long>(dayNumber) + 1401;
  // Inverse of Conv_Date2Julian. The shift makes b the day within a four-year cycle of 1461 days
  // that starts on 1 March, so the leap day comes last.
  long long b = f % 1461;
  // The second term is 1 only for b = 1460, the leap day, and keeps it in year 3 of the cycle
  // instead of opening a year 4.
  const long long d = b / 365 - (b + 1) / 1461;
  b = b + 31 - 365 * d;
  const long long e = (80 * b) / 2447;
  dt.Day = static_cast<int>(b - (2447 * e) / 80);
  // e runs from 1 for March to 12 for February; e / 11 is 1 for January and February, which moves
  // them into the next year.
  dt.Month = static_cast<int>(e - 12 * (e / 11) + 2);
  dt.Year = static_cast<int>(d + 4 * (f / 1461) + e / 11 - 4716);
  return 0;
}

int TDateTime::WeekDay(const TDateTime& dt) {
  long long m = dt.Month, y = dt.Year;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the year's end. The sum works from the fields, not from the day number, and applies the
  // century rules.
  if (dt.Month <= 2) {
    m += 12;
    y -= 1;
  }
  return static_cast<int>((dt.Day + (13 * m - 27) / 5 + y + y / 4 + y / 400 - y / 100) % 7);
}

int TDateTime::Copy(std::shared_ptr<TDateTime>& target) const {
  if (!target) target = Create();
  target->Year = Year;
  target->Month = Month;
  target->Day = Day;
  target->Hour = Hour;
  target->Minute = Minute;
  target->Second = Second;
  return 0;
}

int TDateTime::Set_DateSerial(int year, int month, int day) {
  Year = year;
  Month = month;
  Day = day;
  return 0;
}

int TDateTime::Set_TimeSerial(int hour, int minute, int second) {
  Hour = hour;
  Minute = minute;
  Second = second;
  return 0;
}

int TDateTime::Set_DateTimeSerial(int year, int month, int day, int hour, int minute, int second) {
  Set_TimeSerial(hour, minute, second);
  Set_DateSerial(year, month, day);
  return 0;
}

int TDateTime::Set_DateCurrent() {
  const TString text = platform::DateText();
  Day = TextToInt(SubstringOrEmpty(text, 1, 2));
  const TString month = platform::UpperCase(SubstringOrEmpty(text, 4, 3));
  const size_t at = month.empty() ? TString::npos : TString(MonthList).find(month);
  // The 1-based position makes the division work: MAR is found at 6, becomes 7, and 7 / 3 + 1 is
  // 3. A month not found leaves 0 and so gives January.
  const int position = at == TString::npos ? 0 : static_cast<int>(at) + 1;
  Month = position / 3 + 1;
  Year = TextToInt(text.size() >= 4 ? text.substr(text.size() - 4) : text);
  return 0;
}

int TDateTime::Set_TimeCurrent() {
  const TString text = platform::TimeText();
  Hour = TextToInt(SubstringOrEmpty(text, 1, 2));
  Minute = TextToInt(SubstringOrEmpty(text, 4, 2));
  Second = TextToInt(SubstringOrEmpty(text, 7, static_cast<int>(text.size())));
  return 0;
}

int TDateTime::Set_DateTimeCurrent() {
  Set_DateCurrent();
  Set_TimeCurrent();
  return 0;
}

int TDateTime::Debug_PrintDate() const {
  platform::PrintLine(IntToText(Year) + u"/" + IntToText(Month) + u"/" + IntToText(Day) + u"  " + IntToText(Hour) +
                      u":" + IntToText(Minute) + u":" + IntToText(Second));
  return 0;
}

int TDateTime::compare(const TDateTime& other) const {
  const long long days = static_cast<long long>(Conv_Date2Julian(*this)) - Conv_Date2Julian(other);
  // The size is in days or in seconds depending on the branch, so only the sign has a meaning for
  // callers.
  return static_cast<int>(days != 0 ? days : SecondsOfDay(*this) - SecondsOfDay(other));
}

TString MonthToFrench(const TString& month) { return MonthFromTable(month, kShortMonths[TDateTime::lngFrench]); }
TString MonthToGerman(const TString& month) { return MonthFromTable(month, kGermanMonths); }
TString MonthToSpanish(const TString& month) { return MonthFromTable(month, kSpanishMonths); }

TString DateToFrench(const TString& date) { return DateInLanguage(date, kShortMonths[TDateTime::lngFrench]); }
TString DateToGerman(const TString& date) { return DateInLanguage(date, kGermanMonths); }
TString DateToSpanish(const TString& date) { return DateInLanguage(date, kSpanishMonths); }

TString TimeTo12Hour(const TString& time) {
  const int hour = TextToInt(SubstringOrEmpty(time, 1, 2));
  // Hours 0 and 12 both reduce to 0 and are shown as 12: 00:15:00 becomes 12:15:00am, and 13:05:09
  // becomes 1:05:09pm.
  int h = hour >= 12 ? hour - 12 : hour;
  if (h == 0) h = 12;
  return IntToText(h) + SubstringOrEmpty(time, 3, static_cast<int>(time.size())) + (hour < 12 ? u"am" : u"pm");
}
