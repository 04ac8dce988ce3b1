#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vello {

class PageDevice;
class Picture;

// Option 43: a perpetual birthday calendar of one month with the photo and a
// ruled line for every day. A text that names no month prints no day rows.
void VerjaardagsKalender(PageDevice &dev, const QString &maandTekst, const Picture &foto,
                         bool voettekst);

// Option 44: the birthday calendar of all twelve months, one page each, with
// an empty frame for a photo glued on by hand.
void MaandBladen(PageDevice &dev, bool voettekst);

// Options 45 (portrait) and 46 (landscape): the photo and twelve month grids of
// one year, weeks starting on Sunday.
void JaarKalender(PageDevice &dev, int jaar, bool portrait, const Picture &foto, bool voettekst);

// The weekday of 1 January (0 Sunday … 6 Saturday) and the days of February.
struct YearStart {
    int firstWeekday = 0;
    int februaryDays = 28;
    bool operator==(const YearStart &) const = default;
};

// What the year calendars use: the stored table for 2000 to 2020, the
// Gregorian calendar for any other year.
YearStart yearStart(int year);
// The stored table only; nullopt outside 2000 to 2020.
std::optional<YearStart> storedYearStart(int year);

// The years a year calendar can be printed for.
inline constexpr int kFirstCalendarYear = 1;
inline constexpr int kLastCalendarYear = 9999;

// A typed year: a whole number from 1 to 9999 (surrounding blanks allowed).
std::optional<int> parseCalendarYear(const QString &text);

// The years the year list offers: ten back to ten ahead of the current year,
// within the years that can be printed.
QStringList calendarYearChoices(int currentYear);

// A month given on the command line: its name in any case or its number 1 to
// 12 (blanks around it allowed), as the month list spells it ("Februari").
std::optional<QString> calendarMonthName(const QString &text);

// The credit footer's text, printed while the footer switch is on.
extern const char *const kCalendarFooter;

} // namespace vello
