#include "layouts/charts/calendars.h"

#include "output/helpers.h"
#include "output/pagedevice.h"
#include "pictures/picture.h"

#include <QColor>
#include <QDate>

#include <algorithm>

#include <array>

namespace vello {

const char *const kCalendarFooter = "Vellomat - gratis printhulp voor thuis";

namespace {

const QString kArial = QStringLiteral("Arial");
const QColor kBlack(0, 0, 0);

// ---- month and year tables ---------------------------------------------------

// Option 43: the month text as typed, its days and the blanks before the heading.
struct BirthdayMonth {
    const char *name;
    int days;
    int blanks;
};

const BirthdayMonth kBirthdayMonths[] = {
    {"Januari", 31, 2},   {"Februari", 29, 1}, {"Maart", 31, 4},    {"April", 30, 4},
    {"Mei", 31, 6},       {"Juni", 30, 4},     {"Juli", 31, 4},     {"Augustus", 31, 1},
    {"September", 30, 0}, {"Oktober", 31, 2},  {"November", 30, 1}, {"December", 31, 1},
};

// Options 44 to 46: nine characters each, so the names line up.
const std::array<const char *, 12> kMonthNames = {
    "  Januari", " Februari", "    Maart", "    April", "      Mei", "     Juni",
    "     Juli", " Augustus", "September", "  Oktober", " November", " December",
};

// Days per month; February is decided by the calendar that uses the table.
std::array<int, 12> monthDays(int february)
{
    return {31, february, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

const std::array<const char *, 7> kWeekdays = {"Zo", "Ma", "Di", "Wo", "Do", "Vr", "Za"};

// 2000 to 2020: weekday of 1 January and days of February.
const YearStart kStoredYears[] = {
    {6, 29}, {1, 28}, {2, 28}, {3, 28}, {4, 29}, {6, 28}, {0, 28}, // 2000-2006
    {1, 28}, {2, 29}, {4, 28}, {5, 28}, {6, 28}, {0, 29}, {2, 28}, // 2007-2013
    {3, 28}, {4, 28}, {5, 29}, {0, 28}, {1, 28}, {2, 28}, {3, 29}, // 2014-2020
};
constexpr int kFirstStoredYear = 2000;

// ---- shared pieces -----------------------------------------------------------

// Where the credit footer goes: the top of its line and the edges it is centred
// between (the photo frame, or the month grids on the landscape page).
struct FooterPlace {
    double y;
    double left;
    double right;
};

const FooterPlace kBirthdayFooter{8500, 870, 10730};
const FooterPlace kPortraitYearFooter{7720, 870, 10730};
const FooterPlace kLandscapeYearFooter{8550, 870, 10695};

// The footer leaves its own font and colour behind on the device.
void creditFooter(PageDevice &dev, bool voettekst, const FooterPlace &place)
{
    if (!voettekst)
        return;
    dev.setFont(kArial, 8, false);
    dev.setForeColor(QColor(128, 128, 128));
    const QString text = QString::fromUtf8(kCalendarFooter);
    const double width = dev.textWidth(text);
    dev.setCurrent(qRound(place.left + (place.right - place.left - width) / 2), place.y);
    dev.print(text);
}

void headingFont(PageDevice &dev)
{
    dev.setFont(kArial, 20, true);
    dev.setForeColor(kBlack);
}

// Birthday calendars: the frame around (or for) the photo, and the day rows.
constexpr double kBirthdayHeadingX = 5000, kBirthdayHeadingY = 800;
constexpr double kBirthdayPhotoX = 900, kBirthdayPhotoY = 1800;
constexpr double kBirthdayPhotoW = 9800, kBirthdayPhotoH = 6600;

void birthdayFrame(PageDevice &dev)
{
    TekenKader(dev, 870, 1770, 10730, 8430);
}

// Days 1 to 15 in a left column, the rest in a right one, 400 twips apart, each
// number followed by a writing line in the current colour.
void dayRows(PageDevice &dev, int days)
{
    constexpr double kTop = 9000, kRowStep = 400, kColumnStep = 5200;
    constexpr double kLineFrom = 500, kLineTo = 4600, kLineDrop = 180;
    dev.setFontSize(14);
    double x = 900, y = kTop;
    for (int d = 1; d <= days; ++d) {
        dev.setCurrent(x, y);
        dev.print(d);
        dev.line(x + kLineFrom, y + kLineDrop, x + kLineTo, y + kLineDrop);
        y += kRowStep;
        if (d == 15) {
            y = kTop;
            x += kColumnStep;
        }
    }
}

// ---- year calendars ----------------------------------------------------------

struct YearPage {
    int orientation;
    QRectF photo;
    QRectF frame; // left, top, right, bottom as a rectangle's corners
    double gridsTop;
    const FooterPlace *footer;
};

const YearPage kPortraitYear{1, {900, 1050, 9800, 6600}, {QPointF(870, 1020), QPointF(10730, 7680)},
                             8220, &kPortraitYearFooter};
const YearPage kLandscapeYear{2, {11130, 900, 4440, 6000}, {QPointF(11100, 870), QPointF(15600, 6930)},
                              870, &kLandscapeYearFooter};

// The landscape page's writing lines: six under the photo, seven across.
void writingLines(PageDevice &dev)
{
    const QColor grey(80, 80, 80);
    for (double y = 7320; y <= 8820; y += 300)
        dev.line(11130, y, 15600, y, grey);
    for (double y = 9090; y <= 10890; y += 300)
        dev.line(870, y, 15600, y, grey);
}

constexpr double kCellW = 330, kCellH = 300;
constexpr double kBoxW = 2310, kBoxH = 2400;
constexpr double kBoxStepX = 2505, kBoxStepY = 2580;

// One month box at (x, y); its first day falls in column `start` (0 Sunday).
void monthGrid(PageDevice &dev, double x, double y, const char *name, int start, int days)
{
    TekenKader(dev, x, y, x + kBoxW, y + kBoxH);
    dev.setFontSize(10);
    dev.setForeColor(QColor(32, 32, 32));
    dev.setCurrent(x + 630, y + 30);
    dev.print(name);
    dev.line(x, y + 300, x + 2100, y + 300, kBlack);

    for (int c = 0; c < 7; ++c) {
        const double cx = x + kCellW * c;
        TekenKader(dev, cx, y + 300, cx + kCellW, y + 600);
        dev.setFontSize(8);
        dev.setForeColor(QColor(0, 0, 200));
        dev.setCurrent(cx + 60, y + 360);
        dev.print(kWeekdays[size_t(c)]);
    }
    for (int n = 0; n < 42; ++n) {
        const double cx = x + kCellW * (n % 7), cy = y + 600 + kCellH * (n / 7);
        TekenKader(dev, cx, cy, cx + kCellW, cy + kCellH);
    }
    const QColor weekend(190, 0, 0), weekday(100, 100, 100);
    for (int n = 0; n < 42; ++n) {
        const int column = n % 7;
        dev.setForeColor(column == 0 || column == 6 ? weekend : weekday);
        dev.setCurrent(x + kCellW * column + 30, y + 645 + kCellH * (n / 7));
        const int day = n + 1 - start;
        if (day >= 1 && day <= days)
            dev.print(day);
    }
}

} // namespace

std::optional<YearStart> storedYearStart(int year)
{
    const int index = year - kFirstStoredYear;
    if (index < 0 || index >= int(std::size(kStoredYears)))
        return std::nullopt;
    return kStoredYears[index];
}

YearStart yearStart(int year)
{
    if (const std::optional<YearStart> stored = storedYearStart(year))
        return *stored;
    // QDate counts Monday 1 to Sunday 7; the calendars count Sunday 0.
    return {QDate(year, 1, 1).dayOfWeek() % 7, QDate(year, 2, 1).daysInMonth()};
}

std::optional<int> parseCalendarYear(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 4)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int year = digits.toInt();
    if (year < kFirstCalendarYear || year > kLastCalendarYear)
        return std::nullopt;
    return year;
}

QStringList calendarYearChoices(int currentYear)
{
    QStringList years;
    for (int year = std::max(kFirstCalendarYear, currentYear - 10);
         year <= std::min(kLastCalendarYear, currentYear + 10); ++year)
        years << QString::number(year);
    return years;
}

std::optional<QString> calendarMonthName(const QString &text)
{
    const QString given = text.trimmed();
    bool isNumber = false;
    const int number = given.toInt(&isNumber);
    if (isNumber)
        return number >= 1 && number <= 12 ? std::optional(QString::fromLatin1(kBirthdayMonths[number - 1].name))
                                           : std::nullopt;
    for (const BirthdayMonth &month : kBirthdayMonths)
        if (given.compare(QLatin1String(month.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(month.name);
    return std::nullopt;
}

void VerjaardagsKalender(PageDevice &dev, const QString &maandTekst, const Picture &foto,
                         bool voettekst)
{
    const BirthdayMonth *month = nullptr;
    for (const BirthdayMonth &m : kBirthdayMonths)
        if (maandTekst == QLatin1String(m.name))
            month = &m;

    dev.setOrientation(1);
    headingFont(dev);
    dev.setCurrent(kBirthdayHeadingX, kBirthdayHeadingY);
    // A text that names no month is printed as typed.
    dev.print(QString(month ? month->blanks : 0, QLatin1Char(' ')) + maandTekst);
    dev.placePicture(foto, kBirthdayPhotoX, kBirthdayPhotoY, kBirthdayPhotoW, kBirthdayPhotoH);
    birthdayFrame(dev);
    if (month)
        dayRows(dev, month->days);
    creditFooter(dev, voettekst, kBirthdayFooter);
}

void MaandBladen(PageDevice &dev, bool voettekst)
{
    const std::array<int, 12> days = monthDays(29);
    dev.setOrientation(1);
    for (size_t m = 0; m < 12; ++m) {
        // Anew on every page: the footer left its own font and colour behind.
        headingFont(dev);
        dev.setCurrent(kBirthdayHeadingX, kBirthdayHeadingY);
        dev.print(kMonthNames[m]);
        birthdayFrame(dev);
        dayRows(dev, days[m]);
        creditFooter(dev, voettekst, kBirthdayFooter);
        dev.newPage();
    }
}

void JaarKalender(PageDevice &dev, int jaar, bool portrait, const Picture &foto, bool voettekst)
{
    const YearPage &page = portrait ? kPortraitYear : kLandscapeYear;
    const YearStart start = yearStart(jaar);
    const std::array<int, 12> days = monthDays(start.februaryDays);

    dev.setOrientation(page.orientation);
    headingFont(dev);
    dev.setCurrent(5220, 240);
    dev.print(jaar);
    dev.placePicture(foto, page.photo.x(), page.photo.y(), page.photo.width(),
                     page.photo.height());
    TekenKader(dev, page.frame.left(), page.frame.top(), page.frame.right(), page.frame.bottom());
    if (!portrait)
        writingLines(dev);

    double x = 870, y = page.gridsTop;
    int weekday = start.firstWeekday;
    for (size_t m = 0; m < 12; ++m) {
        monthGrid(dev, x, y, kMonthNames[m], weekday, days[m]);
        weekday = (weekday + days[m]) % 7;
        x += kBoxStepX;
        if (x > 10000) {
            x = 870;
            y += kBoxStepY;
        }
    }
    creditFooter(dev, voettekst, *page.footer);
}

} // namespace vello
