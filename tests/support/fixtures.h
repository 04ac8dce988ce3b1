#pragma once

#include "output/drawop.h"
#include "output/pagedevice.h"

#include <QString>

#include <vector>

namespace vello::test {

// A page device that renders to images and journals every operation.
inline void useJournalledImages(PageDevice &dev, double dpi = 72)
{
    dev.useImages(dpi);
    dev.setJournalEnabled(true);
}

// The journal entries of one kind.
inline std::vector<DrawOp> opsOfKind(const PageDevice &dev, DrawOp::Kind kind)
{
    std::vector<DrawOp> result;
    for (const DrawOp &op : dev.journal())
        if (op.kind == kind)
            result.push_back(op);
    return result;
}

// A directory under the test's temporary root that is removed with it.
QString makeTempDir(const QString &name);

} // namespace vello::test
