#pragma once

#include <QImage>
#include <QPixmap>

namespace vello {

class PageDevice;

// Size of an option preview: an A4 page in miniature.
inline constexpr QSize kPreviewSize{129, 181};

// A stored PNG picture of the artwork (":/artwork/...").
QPixmap storedPixmap(const QString &path);

// The stored preview of an option (the artwork), or a plain page outline
// with the option number when none is stored.
QPixmap storedPreview(int option);

// Draws an option's preview from its real layout with the test picture;
// a null image when the option has no layout here.
QImage renderPreview(int option);

// The outline preview of an option without a stored picture.
QImage placeholderPreview(int option);

} // namespace vello
