// Options 43 to 46: birthday calendars, month sheets and year calendars.
#include "layouts/charts/calendars.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "jobs/printjob.h"
#include "jobs/mainstate.h"
#include "pictures/testpicture.h"
#include "support/fixtures.h"
#include "support/layoutjournal.h"
#include "support/scriptedprompts.h"

#include <QDate>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// Every colour here is compared through sameColor, so only the RGB channels matter. The year
// grid's columns 0 and 6 must be kRed and the other columns kDayGrey.
const QColor kBlack(0, 0, 0);
const QColor kFooterGrey(128, 128, 128);
const QColor kRed(190, 0, 0);
const QColor kDayGrey(100, 100, 100);
// Tests find the footer op by exact equality with this text, on every option.
const QString kFooter = QString::fromUtf8(kCalendarFooter);

// Each name is padded to nine characters (monthSheets checks the length). They serve as the
// expected headings of the month sheets and as the names above the year calendar's month boxes.
const char *const kMonthNames[] = {"  Januari", " Februari", "    Maart", "    April",
                                   "      Mei", "     Juni", "     Juli", " Augustus",
                                   "September", "  Oktober", " November", " December"};

// Wraps the number in one blank on each side, so 7 gives " 7 ". Day numbers and the year " 2002 "
// are drawn in this form.
QString number(int n)
{
    return QStringLiteral(" %1 ").arg(n);
}

// Keeps the journal's order, so tests can index the result as drawing order.
std::vector<DrawOp> ofKind(const std::vector<DrawOp> &ops, DrawOp::Kind kind)
{
    std::vector<DrawOp> result;
    for (const DrawOp &op : ops)
        if (op.kind == kind)
            result.push_back(op);
    return result;
}

// The journal split at its page breaks.
std::vector<std::vector<DrawOp>> pagesOf(const std::vector<DrawOp> &ops)
{
    // Starts with one page so that ops before the first NewPage land on page 0. For example,
    // [Text, NewPage, Text, EndDoc] gives two pages of one op each.
    std::vector<std::vector<DrawOp>> pages(1);
    for (const DrawOp &op : ops) {
        if (op.kind == DrawOp::Kind::NewPage)
            pages.emplace_back();
        else if (op.kind != DrawOp::Kind::EndDoc)
            pages.back().push_back(op);
    }
    // A journal ending in NewPage and EndDoc would otherwise leave an empty last page.
    if (pages.back().empty())
        pages.pop_back();
    return pages;
}

bool sameColor(const QColor &a, const QColor &b)
{
    // rgb() drops the alpha channel, so colours that differ only in transparency count as equal.
    return a.rgb() == b.rgb();
}

struct Drawn {
    std::vector<DrawOp> ops;
    int pages = 0;
};

// Option 43 draws a birthday calendar with text as the month. Option 44 draws the month sheets and
// ignores text. Any other option draws a year calendar from text.toInt(), in portrait only for 45.
// The final endDoc() puts an EndDoc at the end of the journal, which pagesOf discards.
Drawn draw(int option, const QString &text, bool voettekst = true)
{
    PageDevice dev;
    useJournalledImages(dev, 20);
    const Picture foto = testPicture();
    switch (option) {
    case 43: VerjaardagsKalender(dev, text, foto, voettekst); break;
    case 44: MaandBladen(dev, voettekst); break;
    default: JaarKalender(dev, text.toInt(), option == 45, foto, voettekst); break;
    }
    dev.endDoc();
    return {dev.journal(), int(dev.pages().size())};
}

// The day numbers of a year calendar in drawing order: 8-point texts that are
// not weekday abbreviations.
std::vector<DrawOp> dayNumbers(const std::vector<DrawOp> &ops)
{
    // The weekday headers are also 8-point but blue, and the footer is 8-point too, so the filter
    // needs all three conditions to leave only day numbers.
    std::vector<DrawOp> days;
    for (const DrawOp &op : ofKind(ops, DrawOp::Kind::Text))
        if (op.fontSize == 8 && !sameColor(op.color, QColor(0, 0, 200)) && op.text != kFooter)
            days.push_back(op);
    return days;
}

QPointF boxCorner(int month, bool portrait)
{
    // Boxes go four to a row, 2505 apart across and 2580 down, starting below the photo in
    // portrait. For example, month 5 in portrait is column 1, row 1, at (3375, 10800).
    const double top = portrait ? 8220 : 870;
    return QPointF(870 + 2505 * (month % 4), top + 2580 * (month / 4));
}

// A job through the OK press, on a journalled device.
struct Job {
    explicit Job(int option)
    {
        // The state passes the job's picture check, and the month and year texts are valid. Tests
        // override one of these to provoke a single refusal.
        useJournalledImages(dev, 20);
        state.optie = option;
        state.picture1 = testPicture();
        state.fotoGeladen = true;
        inputs.maandTekst = QStringLiteral("Januari");
        inputs.jaarTekst = QStringLiteral("2002");
    }
    void run() { runPrintJob(inputs, nullptr, bar); }
    PageDevice dev;
    MainState state;
    DrawingSurface bar{QSize(127, 13), QColor(224, 224, 224)};
    // Members are initialised in declaration order, so dev and state exist before inputs is built
    // from them.
    JobInputs inputs{dev, state};
};

} // namespace

// QtTest runs each private slot in turn, and a slot with a _data partner runs once per row that
// partner adds.
class CalendarsTest : public QObject {
    Q_OBJECT

private slots:
    void birthdayCalendar_data();
    void birthdayCalendar();
    void monthSheets();
    void yearCalendarDays_data();
    void yearCalendarDays();
    void yearCalendarPage_data();
    void yearCalendarPage();
    void footer_data();
    void footer();
    void storedYearsAreGregorian();
    void parseYear_data();
    void parseYear();
    void monthName_data();
    void monthName();
    void jobRefusesYear_data();
    void jobRefusesYear();
    void jobsPrint_data();
    void jobsPrint();
};

void CalendarsTest::birthdayCalendar_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("lastY");
    // lastY is the y of the last day number. Day 29 sits in the right column, row 13, at 9000 +
    // 400 * 13 = 14200.
    QTest::newRow("Februari") << "Februari" << " Februari" << 29 << 14200;
    QTest::newRow("September") << "September" << "September" << 30 << 14600;
    QTest::newRow("Mei") << "Mei" << "      Mei" << 31 << 15000;
    QTest::newRow("Juni") << "Juni" << "    Juni" << 30 << 14600;
    // Text that is not a month name as written draws only the heading and footer, with no day
    // rows.
    QTest::newRow("no month") << "Kerstmis" << "Kerstmis" << 0 << 0;
    QTest::newRow("lower case") << "januari" << "januari" << 0 << 0;
}

// Heading, photo in its frame, the day rows in two columns, the footer.
void CalendarsTest::birthdayCalendar()
{
    QFETCH(QString, month);
    QFETCH(QString, heading);
    QFETCH(int, days);
    QFETCH(int, lastY);
    const Drawn drawn = draw(43, month);
    const std::vector<DrawOp> &ops = drawn.ops;
    QCOMPARE(drawn.pages, 1);

    const std::vector<DrawOp> texts = ofKind(ops, DrawOp::Kind::Text);
    // One heading, one number per day, and the footer.
    QCOMPARE(int(texts.size()), 1 + days + 1);
    const DrawOp &title = texts.front();
    QCOMPARE(title.text, heading);
    QCOMPARE(QPointF(title.x1, title.y1), QPointF(5000, 800));
    QCOMPARE(title.fontName, QStringLiteral("Arial"));
    QCOMPARE(title.fontSize, 20.0);
    QVERIFY(title.fontBold);
    QVERIFY(sameColor(title.color, kBlack));
    QCOMPARE(texts.back().text, kFooter);

    // Photo and frame come right after the heading.
    ExpectedPage expected;
    expected.place(testPicture(), 900, 1800, 9800, 6600).frame(870, 1770, 10730, 8430);
    // Ops 1 to 5 are the placed photo and the four frame lines, so the day ops start at index 6.
    const std::vector<DrawOp> head(ops.begin() + 1, ops.begin() + 6);
    QCOMPARE(journalDifference(head, expected.ops()), QString());

    // Each day: its number, then its writing line 180 twips lower, 4100 long.
    int left = 0;
    for (int d = 1; d <= days; ++d) {
        // Day d has its number at 6 + 2(d - 1) and its line right after. For example, day 16 sits
        // at 36 and 37 and starts the right column at (6100, 9000).
        const DrawOp &text = ops[size_t(6 + 2 * (d - 1))];
        const DrawOp &line = ops[size_t(7 + 2 * (d - 1))];
        const double x = d <= 15 ? 900 : 6100;
        const double y = 9000 + 400 * (d <= 15 ? d - 1 : d - 16);
        left += d <= 15;
        QCOMPARE(text.text, number(d));
        QCOMPARE(QPointF(text.x1, text.y1), QPointF(x, y));
        QCOMPARE(text.fontSize, 14.0);
        QVERIFY(text.fontBold);
        QCOMPARE(line.kind, DrawOp::Kind::Line);
        QCOMPARE(QLineF(line.x1, line.y1, line.x2, line.y2),
                 QLineF(x + 500, y + 180, x + 4600, y + 180));
        QVERIFY(sameColor(line.color, kBlack));
    }
    if (days > 0) {
        // Days 1 to 15 always go left, so any month with rows has exactly 15 there.
        QCOMPARE(left, 15);
        QCOMPARE(ops[size_t(6 + 2 * (days - 1))].y1, double(lastY));
    }
    // Four frame lines plus one writing line per day.
    QCOMPARE(int(ofKind(ops, DrawOp::Kind::Line).size()), 4 + days);
}

// Twelve pages, each with its own name, the empty frame, its day rows and
// the footer; each heading in its own font again after the footer.
void CalendarsTest::monthSheets()
{
    // Option 44 takes no text and draws all twelve months in one document.
    const Drawn drawn = draw(44, QString());
    QCOMPARE(drawn.pages, 12);
    const std::vector<std::vector<DrawOp>> pages = pagesOf(drawn.ops);
    QCOMPARE(int(pages.size()), 12);
    // February gets 29 rows on the month sheets whatever the year.
    const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 0; m < 12; ++m) {
        const std::vector<DrawOp> &page = pages[size_t(m)];
        const std::vector<DrawOp> texts = ofKind(page, DrawOp::Kind::Text);
        QCOMPARE(int(texts.size()), 1 + days[m] + 1);
        const DrawOp &title = texts.front();
        QCOMPARE(title.text, QString::fromLatin1(kMonthNames[m]));
        QCOMPARE(title.text.size(), 9);
        QCOMPARE(QPointF(title.x1, title.y1), QPointF(5000, 800));
        QCOMPARE(title.fontSize, 20.0);
        QVERIFY(title.fontBold);
        QVERIFY(sameColor(title.color, kBlack));
        // texts[0] is the heading, so index days[m] holds the last day number of the month.
        QCOMPARE(texts[size_t(days[m])].text, number(days[m]));
        QCOMPARE(texts[size_t(days[m])].fontSize, 14.0);
        QVERIFY(texts[size_t(days[m])].fontBold);
        QCOMPARE(texts.back().text, kFooter);
        QVERIFY(ofKind(page, DrawOp::Kind::Picture).empty());

        ExpectedPage frame;
        frame.frame(870, 1770, 10730, 8430);
        // No photo is placed, so the four frame lines follow the heading directly at ops 1 to 4.
        QCOMPARE(journalDifference({page.begin() + 1, page.begin() + 5}, frame.ops()), QString());
        for (const DrawOp &line : ofKind(page, DrawOp::Kind::Line))
            QVERIFY(sameColor(line.color, kBlack));
        QCOMPARE(int(ofKind(page, DrawOp::Kind::Line).size()), 4 + days[m]);
    }
}

void CalendarsTest::yearCalendarDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("firstColumn"); // of 1 January, 1 = "Zo"
    QTest::addColumn<int>("february");
    // 1 January 2000 has Qt dayOfWeek 6, and 6 % 7 = 6 gives column 7. Qt's Sunday, 7, maps to 0,
    // the "Zo" column.
    QTest::newRow("2000") << 2000 << true << 7 << 29;
    QTest::newRow("2006") << 2006 << true << 1 << 28;
    QTest::newRow("2017") << 2017 << true << 1 << 28;
    QTest::newRow("2020") << 2020 << true << 4 << 29;
    QTest::newRow("2027") << 2027 << true << 6 << 28;
    QTest::newRow("2028") << 2028 << true << 7 << 29;
    QTest::newRow("1900, no leap day") << 1900 << true << 2 << 28;
    // Qt dates are proleptic Gregorian, so years 1 and 9999 are checked against the same rules as
    // modern years.
    QTest::newRow("1") << 1 << true << 2 << 28;
    QTest::newRow("9999") << 9999 << true << 6 << 28;
    // Outside the stored table and starting on a Sunday: 1 January in the first cell.
    QTest::newRow("2023, a Sunday") << 2023 << true << 1 << 28;
    QTest::newRow("2034, a Sunday") << 2034 << true << 1 << 28;
    QTest::newRow("2023 landscape") << 2023 << false << 1 << 28;
    QTest::newRow("2027 landscape") << 2027 << false << 6 << 28;
    QTest::newRow("2000 landscape") << 2000 << false << 7 << 29;
}

// Every day of the year in its cell, in the colour of its column.
void CalendarsTest::yearCalendarDays()
{
    QFETCH(int, year);
    QFETCH(bool, portrait);
    QFETCH(int, firstColumn);
    QFETCH(int, february);
    const std::vector<DrawOp> days = dayNumbers(draw(portrait ? 45 : 46, QString::number(year)).ops);
    const int monthLength[] = {31, february, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // One number per day, 365 or 366, so no day is skipped or drawn twice.
    QCOMPARE(int(days.size()), QDate(year, 1, 1).daysInYear());

    size_t i = 0;
    // column is the 0-based cell of day 1 of the current month, the same as the weekday index.
    int column = firstColumn - 1;
    for (int m = 0; m < 12; ++m) {
        const QPointF box = boxCorner(m, portrait);
        for (int d = 1; d <= monthLength[m]; ++d, ++i) {
            const DrawOp &day = days[i];
            // For 2000, January starts at column 6. Day 2 is cell 7, which is c = 0, r = 1: red,
            // at box + (30, 945).
            const int cell = column + d - 1; // 0-based cell in the month box
            const int c = cell % 7, r = cell / 7;
            const QString where = QStringLiteral("%1-%2-%3").arg(year).arg(m + 1).arg(d);
            QVERIFY2(day.text == number(d), qPrintable(where + QStringLiteral(": ") + day.text));
            // Cells start 600 below the box top, under the name and header rows. Numbers sit 30 in
            // and 45 down inside their cell.
            QVERIFY2(QPointF(day.x1, day.y1) == box + QPointF(330 * c + 30, 645 + 300 * r),
                     qPrintable(where));
            QVERIFY2(sameColor(day.color, c == 0 || c == 6 ? kRed : kDayGrey), qPrintable(where));
            QVERIFY(day.fontBold);
        }
        // The next month starts where this one ends, modulo 7. In 2000, (6 + 31) % 7 = 2 puts 1
        // February in column 2.
        column = (column + monthLength[m]) % 7;
    }
    // The same weekdays as the Gregorian calendar.
    QCOMPARE(firstColumn - 1, QDate(year, 1, 1).dayOfWeek() % 7);
    QCOMPARE(february, QDate(year, 2, 1).daysInMonth());
}

void CalendarsTest::yearCalendarPage_data()
{
    QTest::addColumn<bool>("portrait");
    QTest::newRow("45, portrait") << true;
    QTest::newRow("46, landscape") << false;
}

// The year, the photo in its frame, the writing lines, and three rows of four
// month boxes with their names and weekday headers.
void CalendarsTest::yearCalendarPage()
{
    QFETCH(bool, portrait);
    const Drawn drawn = draw(portrait ? 45 : 46, QStringLiteral("2002"));
    QCOMPARE(drawn.pages, 1);
    const std::vector<DrawOp> &ops = drawn.ops;
    // Every op, the grid included, must carry the page orientation code: 1 for portrait, 2 for
    // landscape.
    const int orientation = portrait ? 1 : 2;
    for (const DrawOp &op : ops)
        QCOMPARE(op.orientation, orientation);

    const DrawOp &year = ops.front();
    QCOMPARE(year.text, QStringLiteral(" 2002 "));
    QCOMPARE(QPointF(year.x1, year.y1), QPointF(5220, 240));
    QCOMPARE(year.fontSize, 20.0);
    QVERIFY(year.fontBold);
    QVERIFY(sameColor(year.color, kBlack));

    ExpectedPage head(orientation);
    if (portrait) {
        head.place(testPicture(), 900, 1050, 9800, 6600).frame(870, 1020, 10730, 7680);
    } else {
        // In landscape the photo sits to the right of the grid. Six short grey lines run under it,
        // then seven lines run across the full width, each 300 apart.
        head.place(testPicture(), 11130, 900, 4440, 6000).frame(11100, 870, 15600, 6930);
        const QColor grey(80, 80, 80);
        for (int y : {7320, 7620, 7920, 8220, 8520, 8820})
            head.line(11130, y, 15600, y, grey);
        for (int y : {9090, 9390, 9690, 9990, 10290, 10590, 10890})
            head.line(870, y, 15600, y, grey);
    }
    // The head ops follow the year text directly, in this exact order.
    const size_t headSize = head.ops().size();
    QCOMPARE(journalDifference({ops.begin() + 1, ops.begin() + 1 + long(headSize)}, head.ops()),
             QString());

    // Month boxes: frame, name, rule, seven headed columns, 42 cells.
    std::vector<DrawOp> grid(ops.begin() + 1 + long(headSize), ops.end());
    std::vector<DrawOp> names, gridLines;
    for (const DrawOp &op : grid) {
        if (op.kind == DrawOp::Kind::Text && op.fontSize == 10)
            names.push_back(op);
        if (op.kind == DrawOp::Kind::Line)
            gridLines.push_back(op);
    }
    QCOMPARE(int(names.size()), 12);
    // Per box: 4 outer frame lines, 1 rule under the name, 7 header frames and 42 cell frames of 4
    // lines each. That is 201 lines per box, 2412 in all.
    QCOMPARE(int(gridLines.size()), 12 * (4 + 1 + 7 * 4 + 42 * 4));
    const char *const weekdays[] = {"Zo", "Ma", "Di", "Wo", "Do", "Vr", "Za"};
    auto line = gridLines.begin();
    for (int m = 0; m < 12; ++m) {
        const QPointF box = boxCorner(m, portrait);
        const double x = box.x(), y = box.y();
        QCOMPARE(names[size_t(m)].text, QString::fromLatin1(kMonthNames[m]));
        QCOMPARE(QPointF(names[size_t(m)].x1, names[size_t(m)].y1), box + QPointF(630, 30));
        QVERIFY(sameColor(names[size_t(m)].color, QColor(32, 32, 32)));

        ExpectedPage expected(orientation);
        expected.frame(x, y, x + 2310, y + 2400).line(x, y + 300, x + 2100, y + 300, kBlack);
        for (int c = 0; c < 7; ++c)
            expected.frame(x + 330 * c, y + 300, x + 330 * c + 330, y + 600);
        for (int n = 0; n < 42; ++n) {
            const double cx = x + 330 * (n % 7), cy = y + 600 + 300 * (n / 7);
            expected.frame(cx, cy, cx + 330, cy + 300);
        }
        // Lines are consumed in sequence, so all of box m's lines must come before any of box m +
        // 1's.
        const std::vector<DrawOp> boxLines(line, line + long(expected.ops().size()));
        line += long(expected.ops().size());
        QCOMPARE(journalDifference(boxLines, expected.ops()), QString());
    }
    // Seven weekday headers per box, blue, 60 twips into each column.
    int header = 0;
    for (const DrawOp &op : grid) {
        if (op.kind != DrawOp::Kind::Text || !sameColor(op.color, QColor(0, 0, 200)))
            continue;
        // The headers come in drawing order, so header / 7 is the month and header % 7 the column.
        // Each sits 60 down from the header row at y + 300.
        const QPointF box = boxCorner(header / 7, portrait);
        QCOMPARE(op.text, QString::fromLatin1(weekdays[header % 7]));
        QCOMPARE(QPointF(op.x1, op.y1), box + QPointF(330 * (header % 7) + 60, 360));
        QCOMPARE(op.fontSize, 8.0);
        ++header;
    }
    // 12 boxes times 7 weekdays.
    QCOMPARE(header, 84);
}

void CalendarsTest::footer_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("voettekst");
    QTest::addColumn<int>("y");
    QTest::addColumn<double>("centre");
    for (bool on : {true, false}) {
        const char *state = on ? "on" : "off";
        QTest::addRow("43 %s", state) << 43 << on << 8500 << 5800.0;
        QTest::addRow("44 %s", state) << 44 << on << 8500 << 5800.0;
        // The portrait centre is 5800, the middle of the frame from 870 to 10730.
        QTest::addRow("45 %s", state) << 45 << on << 7720 << 5800.0;
        // In landscape the grid runs from 870 to the last box's right edge, 8385 + 2310 = 10695,
        // and (870 + 10695) / 2 = 5782.5.
        QTest::addRow("46 %s", state) << 46 << on << 8550 << 5782.5;
    }
}

// One grey line centred under the photo (on option 46 between the grids'
// edges) on every page while the switch is on; nothing grey at all when off.
void CalendarsTest::footer()
{
    QFETCH(int, option);
    QFETCH(bool, voettekst);
    QFETCH(int, y);
    QFETCH(double, centre);
    const QString text = option == 43 ? QStringLiteral("Mei") : QStringLiteral("2002");
    const Drawn drawn = draw(option, text, voettekst);

    // A separate device measures the footer in 8-point Arial, not bold, so its centre can be
    // checked. The 1-twip tolerance covers rounding; with a width of 3000, x1 on option 43 should
    // be 4300.
    PageDevice metrics;
    metrics.useImages(20);
    metrics.setFont(QStringLiteral("Arial"), 8, false);
    const double width = metrics.textWidth(kFooter);

    int footers = 0;
    for (const std::vector<DrawOp> &page : pagesOf(drawn.ops)) {
        for (const DrawOp &op : page) {
            // No other op may use the footer grey, so with the switch off the page holds nothing
            // grey at all.
            if (op.text != kFooter) {
                QVERIFY(!sameColor(op.color, kFooterGrey));
                continue;
            }
            ++footers;
            // The footer must be the last op on its page.
            QCOMPARE(&op, &page.back());
            QCOMPARE(op.y1, double(y));
            QVERIFY2(qAbs(op.x1 + width / 2 - centre) <= 1,
                     qPrintable(QStringLiteral("footer at %1, %2 wide").arg(op.x1).arg(width)));
            QCOMPARE(op.fontName, QStringLiteral("Arial"));
            QCOMPARE(op.fontSize, 8.0);
            QVERIFY(!op.fontBold);
            QVERIFY(sameColor(op.color, kFooterGrey));
        }
    }
    // With the switch on, every page gets exactly one footer.
    QCOMPARE(footers, voettekst ? drawn.pages : 0);
}

void CalendarsTest::storedYearsAreGregorian()
{
    // The stored table must hold each year from 2000 to 2020, and yearStart must return the stored
    // entry there.
    for (int year = 2000; year <= 2020; ++year) {
        const std::optional<YearStart> stored = storedYearStart(year);
        QVERIFY(stored);
        // A YearStart is the weekday of 1 January (0 for Sunday) and February's length, derived
        // here from Qt.
        const YearStart gregorian{QDate(year, 1, 1).dayOfWeek() % 7,
                                  QDate(year, 2, 1).daysInMonth()};
        QVERIFY2(*stored == gregorian, qPrintable(QString::number(year)));
        QVERIFY(yearStart(year) == gregorian);
    }
    QVERIFY(!storedYearStart(1999));
    QVERIFY(!storedYearStart(2021));
    // Years outside the table are computed. 1 January 2027 is a Friday, giving 5, and 2028 starts
    // on Saturday, giving 6, with a leap February.
    QVERIFY((yearStart(2027) == YearStart{5, 28}));
    QVERIFY((yearStart(2028) == YearStart{6, 29}));
}

void CalendarsTest::parseYear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("year"); // 0: refused
    QTest::newRow("2027") << "2027" << 2027;
    // Blanks around the number are trimmed. Signs, inner blanks, fractions and anything outside 1
    // to 9999 are refused.
    QTest::newRow("blanks around") << " 2027 " << 2027;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("9999") << "9999" << 9999;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks") << "   " << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("2027a") << "2027a" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("10000") << "10000" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("plus") << "+5" << 0;
    QTest::newRow("fraction") << "2027,5" << 0;
    QTest::newRow("inner blank") << "20 27" << 0;
    QTest::newRow("other digits") << QString::fromUtf8("٢٠٢٧") << 0;
}

void CalendarsTest::parseYear()
{
    QFETCH(QString, text);
    QFETCH(int, year);
    // value_or(0) maps a refusal to the 0 used in the data.
    QCOMPARE(parseCalendarYear(text).value_or(0), year);
}

void CalendarsTest::monthName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("month"); // empty: refused
    QTest::newRow("as listed") << "Februari" << "Februari";
    // Case and surrounding blanks are ignored, and the result uses the spelling as listed.
    QTest::newRow("lower case") << "februari" << "Februari";
    QTest::newRow("upper case") << "MEI" << "Mei";
    QTest::newRow("blanks around") << "  maart " << "Maart";
    QTest::newRow("1") << "1" << "Januari";
    QTest::newRow("2") << "2" << "Februari";
    // Numbers 1 to 12 are accepted, with a leading zero allowed.
    QTest::newRow("02") << "02" << "Februari";
    QTest::newRow("12") << "12" << "December";
    QTest::newRow("0") << "0" << "";
    QTest::newRow("13") << "13" << "";
    QTest::newRow("-1") << "-1" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("x") << "x" << "";
    // Only whole names match, so prefixes and other spellings are refused.
    QTest::newRow("part of a name") << "Feb" << "";
    QTest::newRow("English") << "February" << "";
}

void CalendarsTest::monthName()
{
    QFETCH(QString, text);
    QFETCH(QString, month);
    // value_or(QString()) maps a refusal to the empty string used in the data.
    QCOMPARE(calendarMonthName(text).value_or(QString()), month);
}

void CalendarsTest::jobRefusesYear_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("year");
    QTest::newRow("45 abc") << 45 << "abc";
    QTest::newRow("45 empty") << 45 << "";
    // 10000 is one past the accepted range.
    QTest::newRow("46 10000") << 46 << "10000";
}

// A year the calendar cannot lay out is refused before anything is drawn.
void CalendarsTest::jobRefusesYear()
{
    QFETCH(int, option);
    QFETCH(QString, year);
    ScriptedPrompts prompts;
    Job job(option);
    job.inputs.jaarTekst = year;
    job.run();
    // Exactly one error prompt is shown, and the journal stays empty, so the check comes before
    // any drawing.
    QCOMPARE(int(prompts.shown().size()), 1);
    const ScriptedPrompts::Shown &shown = prompts.shown().front();
    QCOMPARE(shown.title, QStringLiteral(" Error Print"));
    QCOMPARE(shown.text, QStringLiteral("Kies een jaartal\r\nvan 1 t/m 9999."));
    QCOMPARE(shown.icon, PromptIcon::Error);
    QVERIFY(job.dev.journal().empty());
    QCOMPARE(job.dev.pagesPrinted(), 0);
}

void CalendarsTest::jobsPrint_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("pages"); // 0: refused for the missing picture
    QTest::newRow("43") << 43 << true << 1;
    QTest::newRow("43 without picture") << 43 << false << 0;
    QTest::newRow("44 without picture") << 44 << false << 12;
    QTest::newRow("46") << 46 << true << 1;
    QTest::newRow("45 without picture, bad year") << 45 << false << 0;
}

// The frame's checks: a picture for 43, 45 and 46, none for 44; the picture
// refusal comes before the year's.
void CalendarsTest::jobsPrint()
{
    QFETCH(int, option);
    QFETCH(bool, picture);
    QFETCH(int, pages);
    ScriptedPrompts prompts;
    Job job(option);
    // Both the loaded flag and the picture are cleared, so the job sees no picture.
    job.state.fotoGeladen = picture;
    if (!picture)
        job.state.picture1 = Picture();
    // Option 45 also gets a bad year. If the year were checked first, its message would appear
    // instead of the picture message expected below.
    if (option == 45)
        job.inputs.jaarTekst = QStringLiteral("abc");
    job.run();
    // Option 44 prints its 12 sheets without a picture. Refused jobs print nothing.
    QCOMPARE(job.dev.pagesPrinted(), pages);
    if (pages > 0) {
        QVERIFY(prompts.shown().empty());
        return;
    }
    QCOMPARE(int(prompts.shown().size()), 1);
    QCOMPARE(prompts.shown().front().title, QStringLiteral(" Error Print"));
    QCOMPARE(prompts.shown().front().text,
             QStringLiteral("Eerst een picture, foto, sjabloon,\r\ncover of het testplaatje laden."));
}

// QTEST_MAIN supplies main(). The moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(CalendarsTest)
#include "tst_calendars.moc"
