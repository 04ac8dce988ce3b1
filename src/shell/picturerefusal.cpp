#include "shell/picturerefusal.h"

#include "output/prompts.h"

namespace vello {

void showPictureRefusal(const PictureLoadResult &loaded, const QString &shownName)
{
    switch (loaded.error) {
    case PictureLoadError::None:
        return;
    case PictureLoadError::TooLarge:
        prompts().message(kErrorPrintTitle,
            QStringLiteral("Dit plaatje is te groot om te laden.\r\n%1 x %2 pixels")
                .arg(loaded.naturalSize.width())
                .arg(loaded.naturalSize.height()),
            PromptIcon::Error);
        return;
    case PictureLoadError::Unreadable:
        break;
    }
    prompts().message(kErrorPrintTitle,
        QStringLiteral("Dit bestand is geen leesbaar plaatje.\r\n") + shownName, PromptIcon::Error);
}

} // namespace vello
