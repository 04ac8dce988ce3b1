// The program on the command line: --help, --version, an option's pages as a
// PDF file, and the refusals with their exit status. Runs the built program.
#include "jobs/printjob.h"
#include "poppler.h"
#include "support/fixtures.h"
#include "support/picturefiles.h"

#include <QProcess>

#include <algorithm>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vello;
using namespace vello::test;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// fileSizeLimit > 0: the program may write no file beyond that many bytes,
// as on a full disk (writes fail with EFBIG instead of a signal).
Run vellomat(const QStringList &arguments, const QString &home, rlim_t fileSizeLimit = 0)
{
    QProcess process;
    if (fileSizeLimit > 0)
        process.setChildProcessModifier([fileSizeLimit] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the program needs no display of its own
    env.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELLOMAT_BINARY), arguments);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("<timed out>");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Horizontal strokes of ink on a grey page: groups of consecutive inked rows.
int inkedBands(const QImage &grey)
{
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *row = grey.constScanLine(y);
        bool inked = false;
        for (int x = 0; x < grey.width() && !inked; ++x)
            inked = row[x] < 192;
        if (inked && !inBand)
            ++bands;
        inBand = inked;
    }
    return bands;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void version();
    void help();
    void ruledPaperAsPdf();
    void yearCalendarWithPicture();
    void inputsFromArguments_data();
    void inputsFromArguments();
    void refusals_data();
    void refusals();
    void addressesFromFile();
    void monthNamesAndNumbers_data();
    void monthNamesAndNumbers();
    void yearDefaultsToThisYear();
    void contactSheetOfAFolder();
    void fullDiskKeepsEarlierFile_data();
    void fullDiskKeepsEarlierFile();

private:
    QString home_;
    QString photo_;
};

void CommandLineTest::initTestCase()
{
    home_ = makeTempDir(QStringLiteral("home"));
    photo_ = QDir(home_).filePath(QStringLiteral("foto.jpg"));
    QVERIFY(writeImageFile(photo_, photoImage(QSize(640, 480), 4)));
}

void CommandLineTest::version()
{
    for (const QString &flag : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        const Run run = vellomat({flag}, home_);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Vellomat " VELLOMAT_PROJECT_VERSION "\n"));
        QCOMPARE(run.err, QString());
    }
}

void CommandLineTest::help()
{
    const Run run = vellomat({QStringLiteral("--help")}, home_);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    for (const char *named : {"--option N", "--pdf BESTAND", "--print", "--picture", "--month",
                              "--year", "--number", "--price", "--decimal", "--start N",
                              "--addresses BESTAND", "--version", "--folder MAP", "voettekst"})
        QVERIFY2(run.out.contains(QLatin1String(named)), named);
}

void CommandLineTest::ruledPaperAsPdf()
{
    const QString pdf = QDir(home_).filePath(QStringLiteral("optie32.pdf"));
    const Run run = vellomat({QStringLiteral("--option"), QStringLiteral("32"), QStringLiteral("--pdf"), pdf},
                             home_);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QString error;
    const std::vector<PdfPage> pages = pdfPages(pdf, &error);
    QCOMPARE(int(pages.size()), 1);
    QCOMPARE(pages.front().viewedSizePoints().toSize(), QSize(595, 842));
    const QImage page = renderPage(pdf, 1, 144, Colours::Grey, &error);
    QVERIFY2(!page.isNull(), qPrintable(error));
    QCOMPARE(inkedBands(page), 26);
}

void CommandLineTest::yearCalendarWithPicture()
{
    if (!dispatchEntry(45))
        QSKIP("the year calendars have no job in this build yet");
    const QString pdf = QDir(home_).filePath(QStringLiteral("optie45.pdf"));
    const Run run = vellomat({QStringLiteral("--option"), QStringLiteral("45"), QStringLiteral("--year"),
                              QStringLiteral("2027"), QStringLiteral("--picture"), photo_,
                              QStringLiteral("--pdf"), pdf},
                             home_);
    QCOMPARE(run.exitCode, 0);
    QString error;
    QCOMPARE(int(pdfPages(pdf, &error).size()), 1);
    QStringList words;
    for (const PdfWord &word : pdfWords(pdf, 1, &error))
        words << word.text;
    QVERIFY2(words.contains(QStringLiteral("2027")), qPrintable(words.join(QLatin1Char(' '))));
}

// What a dialog or combo box gives in the window comes from the arguments.
void CommandLineTest::inputsFromArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("times");
    QTest::newRow("price labels") << QStringList{"--option", "13", "--price", "€ 1,25"} << QStringLiteral("€ 1,25") << 65;
    QTest::newRow("price labels from label 60")
        << QStringList{"--option", "13", "--price", "€ 1,25", "--start", "60"} << QStringLiteral("€ 1,25") << 6;
    QTest::newRow("times table") << QStringList{"--option", "48", "--number", "7"} << QStringLiteral("De tafel van 7") << 1;
    QTest::newRow("birthday month") << QStringList{"--option", "43", "--month", "Maart", "--picture", "@photo"}
                                    << QStringLiteral("Maart") << 1;
}

void CommandLineTest::inputsFromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, printed);
    QFETCH(int, times);
    const QString pdf = QDir(home_).filePath(QStringLiteral("invoer.pdf"));
    QFile::remove(pdf);
    arguments.replaceInStrings(QStringLiteral("@photo"), photo_);
    const Run run = vellomat(arguments + QStringList{QStringLiteral("--pdf"), pdf}, home_);
    QCOMPARE(run.exitCode, 0);
    QString error;
    QString text;
    for (const PdfWord &word : pdfWords(pdf, 1, &error))
        text += word.text + QLatin1Char(' ');
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(int(text.count(printed)), times);
}

void CommandLineTest::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("option"); // skipped while this option has no job here; 0 for none
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString out = QStringLiteral("--pdf");
    QTest::newRow("no picture") << QStringList{"--option", "15", out, "@pdf"} << 0 << 1
                                << QStringLiteral("Eerst een picture, foto, sjabloon,\ncover of het testplaatje laden.");
    QTest::newRow("unreadable picture") << QStringList{"--option", "15", "--picture", "@text", out, "@pdf"}
                                        << 0 << 1 << QStringLiteral("Dit bestand is geen leesbaar plaatje.");
    QTest::newRow("missing picture") << QStringList{"--option", "15", "--picture", "@missing", out, "@pdf"}
                                     << 0 << 1 << QStringLiteral("Dit bestand bestaat niet.\n@missing");
    QTest::newRow("bad year") << QStringList{"--option", "45", "--year", "twee", "--picture", "@photo", out, "@pdf"}
                              << 45 << 1 << QString();
    QTest::newRow("price not given") << QStringList{"--option", "13", out, "@pdf"} << 0 << 1
                                     << QStringLiteral("--price");
    QTest::newRow("price too long") << QStringList{"--option", "13", "--price", "12345678901", out, "@pdf"}
                                    << 0 << 1 << QStringLiteral("langer dan 10 tekens");
    QTest::newRow("address labels") << QStringList{"--option", "10", out, "@pdf"} << 0 << 3
                                    << QStringLiteral("venster");
    QTest::newRow("one address label") << QStringList{"--option", "11", "--number", "5", out, "@pdf"} << 0
                                       << 3 << QStringLiteral("venster");
    QTest::newRow("closing seals") << QStringList{"--option", "29", "--picture", "@photo", out, "@pdf"} << 29
                                   << 3 << QStringLiteral("venster");
    QTest::newRow("puzzle") << QStringList{"--option", "39", out, "@pdf"} << 39 << 3
                            << QStringLiteral("venster");
    QTest::newRow("pdf not writable") << QStringList{"--option", "32", out, "@nodir"} << 0 << 1
                                      << QStringLiteral("kan niet worden geschreven");
    QTest::newRow("pdf name empty") << QStringList{"--option", "32", out, ""} << 0 << 2
                                    << QStringLiteral("--pdf");
    QTest::newRow("pdf to standard output") << QStringList{"--option", "32", out, "-"} << 0 << 2
                                            << QStringLiteral("--pdf");
    QTest::newRow("pdf is a folder") << QStringList{"--option", "32", out, "@dir"} << 0 << 1
                                     << QStringLiteral("geen gewoon bestand");
    QTest::newRow("pdf is a device") << QStringList{"--option", "32", out, "/dev/full"} << 0 << 1
                                     << QStringLiteral("geen gewoon bestand");
    QTest::newRow("pdf is a pipe") << QStringList{"--option", "32", out, "@fifo"} << 0 << 1
                                   << QStringLiteral("geen gewoon bestand");
    QTest::newRow("option out of range") << QStringList{"--option", "50", out, "@pdf"} << 0 << 2
                                         << QStringLiteral("--option");
    QTest::newRow("option not a number") << QStringList{"--option", "x", out, "@pdf"} << 0 << 2
                                         << QStringLiteral("--option");
    QTest::newRow("no target") << QStringList{"--option", "32"} << 0 << 2 << QStringLiteral("--pdf");
    QTest::newRow("two targets") << QStringList{"--option", "32", "--print", out, "@pdf"} << 0 << 2
                                 << QStringLiteral("--pdf");
    QTest::newRow("no option") << QStringList{out, "@pdf"} << 0 << 2 << QStringLiteral("--option");
    QTest::newRow("start beyond the sheet") << QStringList{"--option", "13", "--price", "1", "--start", "66", out, "@pdf"}
                                            << 0 << 2 << QStringLiteral("van 1 tot en met 65");
    QTest::newRow("start zero") << QStringList{"--option", "8", "--picture", "@photo", "--start", "0", out, "@pdf"}
                                << 0 << 2 << QStringLiteral("van 1 tot en met 14");
    QTest::newRow("start not a number") << QStringList{"--option", "47", "--start", "twee", out, "@pdf"} << 0 << 2
                                        << QStringLiteral("van 1 tot en met 8");
    QTest::newRow("start without a sheet") << QStringList{"--option", "32", "--start", "2", out, "@pdf"} << 0 << 2
                                           << QStringLiteral("--start geldt alleen");
    QTest::newRow("addresses for another option") << QStringList{"--option", "11", "--addresses", "@csv", out, "@pdf"}
                                                  << 0 << 2 << QStringLiteral("--addresses geldt alleen");
    QTest::newRow("addresses file missing") << QStringList{"--option", "10", "--addresses", "@missing", out, "@pdf"}
                                            << 0 << 1 << QStringLiteral("bestaat niet");
    QTest::newRow("addresses not text") << QStringList{"--option", "10", "--addresses", "@photo", out, "@pdf"}
                                        << 0 << 1 << QStringLiteral("is geen tekstbestand");
    QTest::newRow("addresses: unclosed quote") << QStringList{"--option", "10", "--addresses", "@badcsv", out, "@pdf"}
                                               << 0 << 1 << QStringLiteral("aanhalingsteken op regel 3");
    QTest::newRow("unknown argument") << QStringList{"--frobnicate"} << 0 << 2 << QStringLiteral("--help");
    QTest::newRow("month not a month") << QStringList{"--option", "43", "--month", "x", "--picture", "@photo", out, "@pdf"}
                                       << 0 << 2 << QStringLiteral("--month");
    QTest::newRow("month 0") << QStringList{"--option", "43", "--month", "0", "--picture", "@photo", out, "@pdf"}
                             << 0 << 2 << QStringLiteral("--month");
    QTest::newRow("month 13") << QStringList{"--option", "44", "--month", "13", out, "@pdf"} << 0 << 2
                              << QStringLiteral("--month");
    QTest::newRow("sheet without folder") << QStringList{"--option", "28", out, "@pdf"} << 0 << 2
                                          << QStringLiteral("--folder");
    QTest::newRow("icons without folder") << QStringList{"--option", "41", out, "@pdf"} << 0 << 2
                                          << QStringLiteral("--folder");
    QTest::newRow("folder that does not exist") << QStringList{"--option", "28", "--folder", "@missing", out, "@pdf"}
                                                << 0 << 2 << QStringLiteral("bestaat niet");
    QTest::newRow("folder for another option") << QStringList{"--option", "32", "--folder", "@home", out, "@pdf"}
                                               << 0 << 2 << QStringLiteral("--folder");
    QTest::newRow("folder without pictures") << QStringList{"--option", "28", "--folder", "@empty", out, "@pdf"}
                                             << 0 << 1 << QStringLiteral("geen plaatjes");
    QTest::newRow("folder without icons") << QStringList{"--option", "41", "--folder", "@home", out, "@pdf"}
                                          << 0 << 1 << QStringLiteral("geen icons");
}

void CommandLineTest::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, option);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    if (option && !dispatchEntry(option))
        QSKIP("this option has no job in this build yet");

    const QString pdf = QDir(home_).filePath(QStringLiteral("geweigerd.pdf"));
    const QString text = QDir(home_).filePath(QStringLiteral("tekst.jpg"));
    QVERIFY(writeBytes(text, "dit is geen plaatje\n"));
    const QString csv = QDir(home_).filePath(QStringLiteral("adressen.csv"));
    QVERIFY(writeBytes(csv, "Naam;Adres\nJan;Laan 1\n"));
    const QString badCsv = QDir(home_).filePath(QStringLiteral("kapot.csv"));
    QVERIFY(writeBytes(badCsv, "Naam;Adres\nJan;Laan 1\n\"Piet;Weg 2\n"));
    for (QString &argument : arguments) {
        if (argument == QLatin1String("@pdf"))
            argument = pdf;
        else if (argument == QLatin1String("@text"))
            argument = text;
        else if (argument == QLatin1String("@missing"))
            argument = QDir(home_).filePath(QStringLiteral("bestaat-niet.jpg"));
        else if (argument == QLatin1String("@photo"))
            argument = photo_;
        else if (argument == QLatin1String("@csv"))
            argument = csv;
        else if (argument == QLatin1String("@badcsv"))
            argument = badCsv;
        else if (argument == QLatin1String("@nodir"))
            argument = QDir(home_).filePath(QStringLiteral("geen-map/x.pdf"));
        else if (argument == QLatin1String("@home"))
            argument = home_;
        else if (argument == QLatin1String("@empty"))
            argument = makeTempDir(QStringLiteral("lege-map"));
        else if (argument == QLatin1String("@dir"))
            argument = home_;
        else if (argument == QLatin1String("@fifo")) {
            argument = QDir(home_).filePath(QStringLiteral("pijp.pdf"));
            QFile::remove(argument);
            QCOMPARE(mkfifo(QFile::encodeName(argument).constData(), 0600), 0);
        }
    }
    // A missing file is named in full.
    message.replace(QLatin1String("@missing"), QDir(home_).filePath(QStringLiteral("bestaat-niet.jpg")));
    QFile::remove(pdf);
    const Run run = vellomat(arguments, home_);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(!run.err.trimmed().isEmpty(), "a refusal says why");
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(pdf));
}

// Option 10 with --addresses needs no window: one address to a label, from
// label 5 of the first sheet; an overlong line is named and printed anyway.
void CommandLineTest::addressesFromFile()
{
    QByteArray csv = "Naam,Adres,Woonplaats\r\n";
    for (int i = 1; i <= 20; ++i)
        csv += QStringLiteral("Persoon%1,Straat %1,Plaats\r\n").arg(i).toUtf8();
    csv += "Persoon21,Een straatnaam die te lang is voor het etiket 1,Plaats\r\n";
    const QString file = QDir(home_).filePath(QStringLiteral("kerst.csv"));
    QVERIFY(writeBytes(file, csv));
    const QString pdf = QDir(home_).filePath(QStringLiteral("kerst.pdf"));
    QFile::remove(pdf);
    const Run run = vellomat({QStringLiteral("--option"), QStringLiteral("10"), QStringLiteral("--addresses"),
                              file, QStringLiteral("--start"), QStringLiteral("5"), QStringLiteral("--pdf"), pdf},
                             home_);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains(QStringLiteral("1 adres heeft een regel van meer dan 30 tekens"))
                 && run.err.contains(QStringLiteral("adres 21 (Persoon21)"))
                 && run.err.contains(QStringLiteral("toch afgedrukt")),
             qPrintable(run.err));
    QString error;
    QCOMPARE(int(pdfPages(pdf, &error).size()), 2);
    QList<QStringList> names;
    for (int page = 1; page <= 2; ++page) {
        std::vector<PdfWord> words = pdfWords(pdf, page, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Reading order: row by row, left to right.
        std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
            return qAbs(a.box.top() - b.box.top()) > 1 ? a.box.top() < b.box.top()
                                                        : a.box.left() < b.box.left();
        });
        QStringList onPage;
        for (const PdfWord &word : words)
            if (word.text.startsWith(QLatin1String("Persoon")))
                onPage << word.text;
        names << onPage;
    }
    QStringList first, second;
    for (int i = 1; i <= 17; ++i)
        first << QStringLiteral("Persoon%1").arg(i);
    for (int i = 18; i <= 21; ++i)
        second << QStringLiteral("Persoon%1").arg(i);
    QCOMPARE(names.value(0), first);
    QCOMPARE(names.value(1), second);
}

// A month is its name in any case or its number; each prints its own days.
void CommandLineTest::monthNamesAndNumbers_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lastDay");
    QTest::newRow("lower case") << QStringLiteral("februari") << QStringLiteral("Februari") << 29;
    QTest::newRow("upper case") << QStringLiteral("FEBRUARI") << QStringLiteral("Februari") << 29;
    QTest::newRow("number") << QStringLiteral("2") << QStringLiteral("Februari") << 29;
    QTest::newRow("number with zero") << QStringLiteral("02") << QStringLiteral("Februari") << 29;
    QTest::newRow("twelve") << QStringLiteral("12") << QStringLiteral("December") << 31;
    QTest::newRow("mixed case") << QStringLiteral("sEPTEMBER") << QStringLiteral("September") << 30;
}

void CommandLineTest::monthNamesAndNumbers()
{
    QFETCH(QString, month);
    QFETCH(QString, name);
    QFETCH(int, lastDay);
    const QString pdf = QDir(home_).filePath(QStringLiteral("maand.pdf"));
    QFile::remove(pdf);
    const Run run = vellomat({QStringLiteral("--option"), QStringLiteral("43"), QStringLiteral("--month"), month,
                              QStringLiteral("--picture"), photo_, QStringLiteral("--pdf"), pdf},
                             home_);
    QCOMPARE(run.exitCode, 0);
    QString error;
    QStringList words;
    for (const PdfWord &word : pdfWords(pdf, 1, &error))
        words << word.text;
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(int(words.count(name)), 1);
    // The day rows run from 1 to the month's last day and no further.
    QVERIFY2(words.contains(QString::number(lastDay)), qPrintable(words.join(QLatin1Char(' '))));
    QVERIFY2(!words.contains(QString::number(lastDay + 1)), qPrintable(words.join(QLatin1Char(' '))));
}

void CommandLineTest::yearDefaultsToThisYear()
{
    const QString pdf = QDir(home_).filePath(QStringLiteral("ditjaar.pdf"));
    QFile::remove(pdf);
    const int before = QDate::currentDate().year();
    const Run run = vellomat({QStringLiteral("--option"), QStringLiteral("46"), QStringLiteral("--picture"), photo_,
                              QStringLiteral("--pdf"), pdf},
                             home_);
    const int after = QDate::currentDate().year();
    QCOMPARE(run.exitCode, 0);
    QString error;
    QStringList words;
    for (const PdfWord &word : pdfWords(pdf, 1, &error))
        words << word.text;
    QVERIFY2(words.contains(QString::number(before)) || words.contains(QString::number(after)),
             qPrintable(words.join(QLatin1Char(' '))));
}

// 55 pictures: 54 cells on the first page, the 55th alone on the second, each
// number followed by its file's name.
void CommandLineTest::contactSheetOfAFolder()
{
    const QString folder = makeTempDir(QStringLiteral("vijfenvijftig"));
    for (int i = 1; i <= 55; ++i)
        QVERIFY(writeImageFile(QDir(folder).filePath(QStringLiteral("%1.jpg").arg(i, 4, 10, QLatin1Char('0'))),
                               photoImage(QSize(40, 30), i)));
    const QString pdf = QDir(home_).filePath(QStringLiteral("contactvel.pdf"));
    QFile::remove(pdf);
    const Run run = vellomat({QStringLiteral("--option"), QStringLiteral("28"), QStringLiteral("--folder"), folder,
                              QStringLiteral("--pdf"), pdf},
                             home_);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QString error;
    QCOMPARE(int(pdfPages(pdf, &error).size()), 2);
    QStringList first;
    for (const PdfWord &word : pdfWords(pdf, 1, &error))
        first << word.text;
    QStringList second;
    for (const PdfWord &word : pdfWords(pdf, 2, &error))
        second << word.text;
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (const char *expected : {"1", "0001.jpg", "54", "0054.jpg"})
        QVERIFY2(first.contains(QLatin1String(expected)), expected);
    QVERIFY(!first.contains(QStringLiteral("0055.jpg")));
    QCOMPARE(second, (QStringList{QStringLiteral("55"), QStringLiteral("0055.jpg")}));
}

void CommandLineTest::fullDiskKeepsEarlierFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("fileSizeLimit");
    QTest::newRow("ruled paper, nothing fits") << QStringList{"--option", "32"} << 512;
    QTest::newRow("photo page, cut off in the photo") << QStringList{"--option", "19", "--picture", "@photo"}
                                                      << 8000;
}

void CommandLineTest::fullDiskKeepsEarlierFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, fileSizeLimit);
    const QString folder = makeTempDir(QStringLiteral("vol"));
    const QString pdf = QDir(folder).filePath(QStringLiteral("uitvoer.pdf"));
    const QByteArray earlier("%PDF-1.4 de vorige versie\n");
    QVERIFY(writeBytes(pdf, earlier));
    arguments.replaceInStrings(QStringLiteral("@photo"), photo_);

    const Run run = vellomat(arguments + QStringList{QStringLiteral("--pdf"), pdf}, home_,
                             rlim_t(fileSizeLimit));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("\"%1\" kan niet worden geschreven").arg(pdf)),
             qPrintable(run.err));
    // The system's reason, in the words of its C library.
    QVERIFY2(run.err.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(run.err));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
    // Nor is a half-written temporary file left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("uitvoer.pdf")});
}

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
