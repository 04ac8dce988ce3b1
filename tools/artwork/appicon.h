#pragma once

#include <QImage>

// The program's icon for the desktop's icon theme, size x size pixels: a
// printer with a printed photo coming out of it.
QImage drawAppIcon(int size);

// The sizes the hicolor theme gets.
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
