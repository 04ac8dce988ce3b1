#include "layouts/charts/timestables.h"

#include "layouts/charts/numbertext.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "jobs/printjob.h"
#include "output/prompts.h"

#include <QApplication>
#include <QColor>
#include <QLocale>

#include <cmath>

namespace vello {
namespace {

constexpr int kOption = 48;
constexpr int kLines = 200;

// Four columns of fifty lines.
constexpr int kLeft = 300, kColumnStep = 2700, kLinesPerColumn = 50;
constexpr int kTop = 1200, kLineStep = 285;

const QColor kTitleColor(0, 0, 90);
const QColor kLineColor(90, 90, 90);

const QString kAppTitle = QStringLiteral(" Vellomat");

} // namespace

std::optional<QStringList> timesTableProducts(const QString &typed)
{
    bool ok = false;
    const double n = QLocale().toDouble(typed, &ok);
    if (!ok || !std::isfinite(n) || !std::isfinite(n * kLines))
        return std::nullopt;
    QStringList products;
    products.reserve(kLines);
    for (int i = 1; i <= kLines; ++i)
        products.append(numberText(i * n));
    return products;
}

void printTimesTable(PageDevice &dev, const QString &typed, const QStringList &products)
{
    dev.setFont(QStringLiteral("Arial"), 16, true);
    dev.setForeColor(kTitleColor);
    dev.setCurrent(300, 300);
    dev.print(QStringLiteral("De tafel van ") + typed);

    dev.setFontBold(false);
    dev.setFontSize(10);
    dev.setForeColor(kLineColor);
    for (int i = 1; i <= products.size(); ++i) {
        const int column = (i - 1) / kLinesPerColumn;
        const int row = (i - 1) % kLinesPerColumn;
        dev.setCurrent(kLeft + kColumnStep * column, kTop + kLineStep * row);
        dev.print(QString::number(i) + QStringLiteral(" x ") + typed + QStringLiteral(" = ")
                  + products.at(i - 1));
    }
}

void RekenTafels(JobInputs &in)
{
    const std::optional<QString> typed =
        prompts().input(QStringLiteral("Type een willekeurig getal in..."), kAppTitle, QString());
    if (!typed || typed->isEmpty())
        return;

    beginJob(in.dev, kOption);
    // Converted before anything is drawn: the document opens with the first
    // drawing, so refused input leaves no half page to print or to discard.
    const std::optional<QStringList> products = timesTableProducts(*typed);
    if (!products) {
        QApplication::restoreOverrideCursor();
        prompts().message(kAppTitle, QStringLiteral("Verkeerde invoer...."), PromptIcon::Error);
        return;
    }
    printTimesTable(in.dev, *typed, *products);

    finishJob(in.dev, in.bar);
}

void previewRekenTafels(JobInputs &in)
{
    const QString seven = QStringLiteral("7");
    if (const std::optional<QStringList> products = timesTableProducts(seven))
        printTimesTable(in.dev, seven, *products);
}

} // namespace vello
