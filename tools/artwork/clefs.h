#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The clefs of the staff paper: clef_g.png (75 x 175 pixels) and clef_f.png
// (117 x 130 pixels). Each is drawn for the rectangle the staff layout paints
// it into, so that it sits on the staff lines once stretched there; a larger
// size draws the same clef with more pixels.
inline constexpr QSize kTrebleClefSize{75, 175};
inline constexpr QSize kBassClefSize{117, 130};

QImage drawTrebleClef(QSize size = kTrebleClefSize);
QImage drawBassClef(QSize size = kBassClefSize);
