#include "jobs/timestablejob.h"

#include "jobs/printjob.h"
#include "layouts/charts/timestables.h"
#include "output/prompts.h"

#include <QApplication>

namespace vello {
namespace {

constexpr int kOption = 48;

const QString kAppTitle = QStringLiteral(" Vellomat");

} // namespace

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
