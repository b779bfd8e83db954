// TDateTime: a calendar record (year, month, day, hour, minute, second) with
// arithmetic by unit letter ("Y", "M", "D", "H", "N", "S"), day numbers on a
// calendar with a leap year every fourth year, the weekday, and formatting by
// runs of field letters ("YYYY-MM-DD HHNNSS"). Also the month and day name
// tables (English and French columns) and the small converters of date and
// time texts for other languages and the 12-hour clock.
// Depends on platform (strings, system date and time texts) and
// core/texthelpers.h.
#pragma once

#include <memory>

#include "platform/string.h"

// [language][month 0..11] and [language][weekday 0..6, Sunday first]; filled
// by BuildDateTimeNames.
extern TString ShortMonthNames[2][12];
extern TString LongMonthNames[2][12];
extern TString ShortDayNames[2][7];
extern TString LongDayNames[2][7];
// Column of the name tables used by formatting.
extern int DateTimeLanguage;

// Fills the four name tables; the start-up calls it once.
int BuildDateTimeNames();

class TDateTime {
 public:
  static constexpr const char16_t* MonthList = u"JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  static constexpr int lngEnglish = 0;
  static constexpr int lngFrench = 1;

  virtual ~TDateTime() = default;

  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;

  static std::shared_ptr<TDateTime> Create();
  // A copy of dt with n units added; other unit texts leave it unchanged.
  // Negative amounts are added without borrowing.
  static std::shared_ptr<TDateTime> Add(const TString& unit, int n, const TDateTime& dt);
  // b minus a in whole units; 0 for other unit texts.
  static int Diff(const TString& unit, const TDateTime& a, const TDateTime& b);
  static TString Get_String(const TDateTime& dt, const TString& format);
  // One run of count equal characters ending before position end of format.
  static TString Get_String_Parser(const TString& format, char16_t letter, int end, int count, const TDateTime& dt);
  // The decimal text cut to its last width characters, or "0"-padded to width.
  static TString Get_String_Parser_Formater(int value, int width);
  static int Conv_Date2Julian(const TDateTime& dt);
  // Sets the date of dt from a day number; its time stays.
  static int Conv_Julian2Date(int dayNumber, TDateTime& dt);
  // 0 Sunday .. 6 Saturday.
  static int WeekDay(const TDateTime& dt);

  // target gets this record's fields (a new record when it is null).
  virtual int Copy(std::shared_ptr<TDateTime>& target) const;
  virtual int Set_DateSerial(int year, int month, int day);
  virtual int Set_TimeSerial(int hour, int minute, int second);
  virtual int Set_DateTimeSerial(int year, int month, int day, int hour, int minute, int second);
  virtual int Set_DateCurrent();
  virtual int Set_TimeCurrent();
  virtual int Set_DateTimeCurrent();
  // "year/month/day  hour:minute:second" on the standard output.
  virtual int Debug_PrintDate() const;
  // Negative, 0 or positive as this record is earlier than, equal to or
  // later than other.
  virtual int compare(const TDateTime& other) const;
};

// Date texts "dd Mon yyyy" with the month in another language.
TString DateToFrench(const TString& date);
TString DateToGerman(const TString& date);
TString DateToSpanish(const TString& date);
// "JAN".."DEC" in any case; "" for anything else.
TString MonthToFrench(const TString& month);
TString MonthToGerman(const TString& month);
TString MonthToSpanish(const TString& month);
// "hh:mm:ss" on the 24-hour clock to "h:mm:ssam" / "h:mm:sspm".
TString TimeTo12Hour(const TString& time);
