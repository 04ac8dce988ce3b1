#pragma once

#include <thread>

namespace vello {

// Reading the system's font configuration (fontconfig parses its XML files,
// some milliseconds) would otherwise happen on the window's thread when the
// first text is drawn. Begun on a worker as the program starts, it overlaps
// building the application and the window. finish() waits for it: called
// before the first text is drawn, so Qt does not read the configuration a
// second time alongside.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    void finish();
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

private:
    std::thread worker_;
};

} // namespace vello
