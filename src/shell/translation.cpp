/*
 * Installs Qt's Dutch catalogue application-wide; the translator is parented to the application
 * object so it outlives this call.
 */
#include "shell/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace vello {

bool installQtDutchTranslation()
{
    auto translator = std::make_unique<QTranslator>();
    // Tries qtbase_nl_NL.qm, then shorter names such as qtbase_nl.qm, in Qt's translations folder.
    if (!translator->load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    // Lives as long as the application.
    translator.release()->setParent(QCoreApplication::instance());
    return true;
}

} // namespace vello
