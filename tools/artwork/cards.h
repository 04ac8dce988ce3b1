#pragma once

#include <QString>

// The greeting pictures of the Christmas cards (kerstblauw.png, kerstrood.png,
// 150 x 330 pixels) and the postcard address side (backside.png, 512 x 335).
// False when a file could not be written.
bool drawCardArtwork(const QString &dir);
