#pragma once

#include <QImage>

// The greeting pictures of the Christmas cards (150 x 330 pixels) and the
// postcard address side (512 x 335).
QImage drawKerstblauw();
QImage drawKerstrood();
QImage drawBackSide();
