#include "shell/fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace vello {

FontConfigWarmUp::FontConfigWarmUp()
{
    // fontconfig sets up its one configuration atomically: when Qt asks
    // first, it uses what is ready or builds its own, never half of one.
    try {
        worker_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread: Qt reads the configuration itself, as it always can.
    }
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    finish();
}

void FontConfigWarmUp::finish()
{
    if (worker_.joinable())
        worker_.join();
}

} // namespace vello
