#pragma once

#include <QImage>

// The score sheet of the dice game (scoreform.png, 551 x 696 pixels): a title
// row, ten game columns and one row per scoring category.
QImage drawScoreForm();
