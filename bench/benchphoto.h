#pragma once

#include <QImage>

// A made-up camera photo: gradients, soft shapes, texture and sensor noise.
QImage benchPhoto(QSize size);
