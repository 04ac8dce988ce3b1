#pragma once

#include <QImage>

// The logo printed in the free corner of the passport sheets, 268 x 177 pixels.
QImage drawLogo();
