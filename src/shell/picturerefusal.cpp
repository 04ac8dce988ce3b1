/*
 * Turns a failed picture load into one error message box. showPictureRefusal picks the text from
 * the load's error kind, and the missing-file case shares its wording with showMissingPicture
 * through missingPictureText.
 */
#include "shell/picturerefusal.h"

#include "output/prompts.h"

#include <QDir>

namespace vello {

QString missingPictureText(const QString &path)
{
    // The path is shown with the platform's own separators, after a CR LF line break.
    return QStringLiteral("Dit bestand bestaat niet.\r\n") + QDir::toNativeSeparators(path);
}

void showMissingPicture(const QString &path)
{
    prompts().message(kErrorPrintTitle, missingPictureText(path), PromptIcon::Error);
}

void showPictureRefusal(const PictureLoadResult &loaded, const QString &shownName)
{
    // None shows nothing. Unreadable breaks out of the switch to the generic message below, which
    // names shownName rather than a path.
    switch (loaded.error) {
    case PictureLoadError::None:
        return;
    case PictureLoadError::Missing:
        showMissingPicture(shownName);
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
