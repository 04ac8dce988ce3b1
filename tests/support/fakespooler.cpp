/*
 * Copies each submitted PDF's bytes at submission, empty if unreadable, and returns the preset
 * answer.
 */
#include "support/fakespooler.h"

#include <QFile>

namespace vello::test {

SpoolAnswer FakeSpooler::submit(const SpoolJob &job)
{
    QFile file(job.pdfPath);
    received_.push_back({ job, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray() });
    return answer;
}

} // namespace vello::test
