#pragma once

#include "output/spooler.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vello::test {

// A print service for tests: says what the test sets, keeps a copy of every
// document handed to it, and answers each job as told.
class FakeSpooler final : public Spooler {
public:
    struct Received {
        SpoolJob job;
        QByteArray pdf; // the file's bytes at the moment it was handed over
    };

    SpoolerPresence presenceToReport = SpoolerPresence::Printers;
    QString defaultName = QStringLiteral("Testprinter");
    SpoolAnswer answer{ SpoolAnswer::Outcome::Accepted, 1, {}, false };
    LandscapeTurn turn = LandscapeTurn::CounterClockwise;

    SpoolerPresence presence() override { return presenceToReport; }
    QString defaultPrinter() override { return defaultName; }
    SpoolAnswer submit(const SpoolJob &job) override;
    LandscapeTurn landscapeTurn(const QString &) override { return turn; }
    // nullopt: the margins of the device's QPrinter count.
    std::optional<QMarginsF> margins;
    std::optional<QMarginsF> printableMargins(const QString &, QSizeF) override { return margins; }

    const std::vector<Received> &received() const { return received_; }

private:
    std::vector<Received> received_;
};

} // namespace vello::test
