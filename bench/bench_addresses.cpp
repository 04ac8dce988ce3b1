// A mailing list printed as address labels (option 10): 1,000 addresses read
// from a CSV file and written as a PDF, 21 labels to a sheet.
//
//   bench_addresses           five runs
//
// Goals: under 2 s from reading the file to the finished PDF, and under
// 2 KB of PDF per page (text only). Prints every run, then the slowest run
// and the size beside the goals.
#include "jobs/addressfile.h"
#include "jobs/jobrunner.h"
#include "jobs/mainstate.h"
#include "output/pagedevice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vello;

namespace {

constexpr int kAddresses = 1000;
constexpr int kRuns = 5;
constexpr double kGoalSeconds = 2.0;
constexpr double kGoalBytesPerPage = 2048;

// As a Dutch spreadsheet exports it: semicolons, a header, some quoted
// fields, accented names, a country only for addresses abroad (one in ten).
QByteArray mailingList()
{
    static const char *const kFirst[] = {"Anna", "Bram", "Chloë", "Daan", "Eva", "Finn", "Iris", "Joël"};
    static const char *const kLast[] = {"de Vries", "Jansen", "van den Berg", "Bakker", "Visser",
                                        "Smit", "Meijer", "de Boer"};
    static const char *const kStreet[] = {"Dorpsstraat", "Kerkweg", "Molenlaan", "Stationsplein",
                                          "Julianastraat", "Beukenlaan"};
    static const char *const kPlace[] = {"Amersfoort", "Zwolle", "Ede", "Leeuwarden", "Goes", "Venlo"};
    QByteArray csv = "Naam;Adres;Postcode;Woonplaats;Land\r\n";
    for (int i = 0; i < kAddresses; ++i) {
        const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(kFirst[i % 8]),
                                                         QString::fromUtf8(kLast[(i / 8) % 8]));
        const QString street = QStringLiteral("\"%1 %2\"")
                                   .arg(QString::fromUtf8(kStreet[i % 6]))
                                   .arg(i % 150 + 1);
        csv += QStringLiteral("%1;%2;%3 AB;%4;%5\r\n")
                   .arg(name, street)
                   .arg(1000 + i % 8999)
                   .arg(QString::fromUtf8(kPlace[i % 6]),
                        i % 10 == 9 ? QStringLiteral("België") : QString())
                   .toUtf8();
    }
    return csv;
}

// The worst case: every label full, five lines of up to 30 characters.
QByteArray fullLabels()
{
    QByteArray csv;
    for (int i = 0; i < kAddresses; ++i)
        csv += QStringLiteral("Mevrouw A.B.C. van der Heijden-%1;Burgemeester de Withstraat %2;"
                              "t.a.v. de afdeling inkoop %3;1234 AB  Oud-Beijerland;"
                              "Nederland %4\r\n")
                   .arg(i % 100, 2, 10, QLatin1Char('0'))
                   .arg(i % 999 + 1)
                   .arg(i % 97)
                   .arg(i)
                   .toUtf8();
    return csv;
}

struct Run {
    double seconds = 0;
    int pages = 0;
    qint64 bytes = 0;
};

Run printOnce(const QString &csvPath, const QString &pdfPath)
{
    QElapsedTimer clock;
    clock.start();
    const AddressFile file = readAddressFile(csvPath);
    if (!file.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(file.error));
        return {};
    }
    MainState state;
    state.optie = 10;
    state.adresLijst = file.addresses;
    PageDevice dev;
    dev.usePdfFile(pdfPath);
    JobInputs inputs{dev, state};
    runJob(inputs, Answers::Given);
    Run run;
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.pages = dev.pagesPrinted();
    run.bytes = QFileInfo(pdfPath).size();
    return run;
}


struct Summary {
    Run slowest;
    double bytesPerPage = 0;
};

Summary measure(const QTemporaryDir &dir, const char *title, const QByteArray &csvBytes)
{
    const QString csvPath = dir.filePath(QStringLiteral("adressen.csv"));
    QFile csv(csvPath);
    if (!csv.open(QIODevice::WriteOnly) || csv.write(csvBytes) < 0)
        return {};
    csv.close();
    std::printf("%s: %d adressen uit CSV naar PDF, optie 10\n", title, kAddresses);
    Summary summary;
    for (int i = 1; i <= kRuns; ++i) {
        const Run run = printOnce(csvPath, dir.filePath(QStringLiteral("etiketten-%1.pdf").arg(i)));
        if (run.pages == 0)
            return {};
        std::printf("  run %d: %.3f s, %d pagina's, %lld bytes\n", i, run.seconds, run.pages,
                    static_cast<long long>(run.bytes));
        if (run.seconds > summary.slowest.seconds)
            summary.slowest = run;
    }
    const Run &slowest = summary.slowest;
    summary.bytesPerPage = double(slowest.bytes) / slowest.pages;
    std::printf("  tijd (langzaamste run)   %.3f s        doel < %.1f s   %s\n", slowest.seconds,
                kGoalSeconds, slowest.seconds < kGoalSeconds ? "gehaald" : "NIET gehaald");
    std::printf("  pagina's                 %d\n", slowest.pages);
    std::printf("  PDF per pagina           %.0f bytes     doel < %.0f bytes   %s\n\n",
                summary.bytesPerPage, kGoalBytesPerPage,
                summary.bytesPerPage < kGoalBytesPerPage ? "gehaald" : "NIET gehaald");
    return summary;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QTemporaryDir dir;
    const Summary list = measure(dir, "Adreslijst", mailingList());
    // Beyond the goal, for the record: how far the size goes with full labels.
    const Summary full = measure(dir, "Volle etiketten (5 regels van 30 tekens)", fullLabels());
    if (list.slowest.pages == 0 || full.slowest.pages == 0)
        return 1;
    return list.slowest.seconds < kGoalSeconds && list.bytesPerPage < kGoalBytesPerPage ? 0 : 2;
}
