// Installing into a temporary prefix puts the program, its desktop entry, its
// icon and its AppStream metainfo in place, and the desktop's own validators
// accept them.
#include "support/fixtures.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace vello::test;

namespace {

// exitCode keeps -1 when the program never started or timed out. run() sets -2 when it crashed, so
// neither case can pass a check for exit code 0.
struct Result {
    int exitCode = -1;
    QString output;
};

// Runs one program to the end. Stdout and stderr are merged so a failure message shows both. It
// waits 10 s for the start and 2 minutes for the end. On failure the output holds only a short
// reason.
Result run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Result result;
    if (!process.waitForStarted(10000)) {
        result.output = program + QStringLiteral(" did not start");
        return result;
    }
    if (!process.waitForFinished(120000)) {
        process.kill();
        // After kill the process is waited for again, so the QProcess is not destroyed while the
        // child still runs.
        process.waitForFinished();
        result.output = program + QStringLiteral(" timed out");
        return result;
    }
    // A crash gives -2 rather than the exit code, since exitCode() means nothing after an abnormal
    // exit.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// One id is used as the file stem of the desktop entry, the metainfo and every icon, and as the
// entry's Icon value.
const QString kId = QStringLiteral("nl.vellomat.Vellomat");

// The keys of a desktop entry (its one group), untranslated values only.
QMap<QString, QString> desktopEntry(const QString &path)
{
    // Each line is split at its first '='. Lines with no '=' or nothing before it are skipped,
    // such as the group header and blank lines. A later duplicate key overwrites an earlier one.
    // An unreadable file gives an empty map, so the comparisons that follow fail on empty values.
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

} // namespace

// initTestCase installs once into prefix_, and every other test reads the installed files from
// there. They all fail if that install failed.
class InstallTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void programAndEntry();
    void iconInEverySize();
    void validators_data();
    void validators();

private:
    QString prefix_;
};

void InstallTest::initTestCase()
{
    prefix_ = makeTempDir(QStringLiteral("prefix"));
    // The install uses cmake's --install mode with the build directory and prefix. The cmake path
    // and the build directory are built in as macros. Its output becomes the failure message.
    const Result install = run(QStringLiteral(CMAKE_COMMAND_PATH),
                               {QStringLiteral("--install"), QStringLiteral(VELLOMAT_BUILD_DIR),
                                QStringLiteral("--prefix"), prefix_});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

void InstallTest::programAndEntry()
{
    const QFileInfo program(prefix_ + QStringLiteral("/bin/vellomat"));
    QVERIFY(program.isFile());
    QVERIFY(program.isExecutable());
    const Result version = run(program.filePath(), {QStringLiteral("--version")});
    // trimmed() drops the newline the program prints after its version.
    QCOMPARE(version.output.trimmed(), QStringLiteral("Vellomat " VELLOMAT_PROJECT_VERSION));

    // The HEIF decoder, loaded when the first phone picture comes, is installed with it.
    QVERIFY(QFileInfo(prefix_ + QStringLiteral("/" VELLOMAT_HEIF_MODULE)).isFile());

    const QString entry = prefix_ + QStringLiteral("/share/applications/") + kId + QStringLiteral(".desktop");
    QVERIFY(QFileInfo(entry).isFile());
    const QMap<QString, QString> desktop = desktopEntry(entry);
    QCOMPARE(desktop.value(QStringLiteral("Exec")), QStringLiteral("vellomat %f"));
    QCOMPARE(desktop.value(QStringLiteral("Icon")), kId);
    // The list is split on ';', so a trailing ';' leaves an empty last item; contains() is
    // unaffected.
    const QStringList categories = desktop.value(QStringLiteral("Categories")).split(QLatin1Char(';'));
    QVERIFY(categories.contains(QStringLiteral("Graphics")));
    QVERIFY(categories.contains(QStringLiteral("Office")));
    const QStringList mime = desktop.value(QStringLiteral("MimeType")).split(QLatin1Char(';'));
    for (const char *type : {"image/jpeg", "image/bmp", "image/gif", "image/png", "image/vnd.microsoft.icon",
                             "image/tiff", "image/webp", "image/heic", "image/avif"})
        QVERIFY2(mime.contains(QString::fromLatin1(type)), type);

    const QString metainfo = prefix_ + QStringLiteral("/share/metainfo/") + kId + QStringLiteral(".metainfo.xml");
    QFile file(metainfo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QVERIFY(xml.contains("<metadata_license>CC0-1.0</metadata_license>"));
    QVERIFY(xml.contains("<project_license>GPL-3.0-or-later</project_license>"));
    QVERIFY(xml.contains("<release version=\"" VELLOMAT_PROJECT_VERSION "\""));
    // The software centre offers the program for the types the file manager does.
    QStringList mediaTypes;
    const QRegularExpression mediaType(QStringLiteral("<mediatype>([^<]+)</mediatype>"));
    for (const QRegularExpressionMatch &match : mediaType.globalMatch(QString::fromUtf8(xml)))
        mediaTypes << match.captured(1);
    // The MimeType value ends in ';', so its split has an empty item that the metainfo has no
    // match for; it is removed before comparing.
    QStringList desktopTypes = mime;
    desktopTypes.removeAll(QString());
    // Both lists are sorted so only the set of types and their counts matter, not the order in
    // each file.
    mediaTypes.sort();
    desktopTypes.sort();
    QCOMPARE(mediaTypes, desktopTypes);
    QVERIFY(QFileInfo(prefix_ + QStringLiteral("/share/doc/vellomat/LICENSE")).isFile());
}

void InstallTest::iconInEverySize()
{
    // Each hicolor size directory must hold the icon at exactly that pixel size and with an alpha
    // channel.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = prefix_ + QStringLiteral("/share/icons/hicolor/%1x%1/apps/").arg(size) + kId
            + QStringLiteral(".png");
        const QImage icon(path);
        QVERIFY2(!icon.isNull(), qPrintable(path));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
    }
}

// Paths here are relative and begin with "share/". validators() prefixes each such argument with
// prefix_ and passes the others, such as validate and --no-net, unchanged.
void InstallTest::validators_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop-file-validate")
        << QStringLiteral("desktop-file-validate")
        << QStringList{QStringLiteral("share/applications/") + kId + QStringLiteral(".desktop")};
    QTest::newRow("appstreamcli validate")
        << QStringLiteral("appstreamcli")
        << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                       QStringLiteral("share/metainfo/") + kId + QStringLiteral(".metainfo.xml")};
}

void InstallTest::validators()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    for (QString &argument : arguments)
        if (argument.startsWith(QLatin1String("share/")))
            argument = prefix_ + QLatin1Char('/') + argument;
    // The tool is found through PATH. If it is not installed, run() reports "did not start" and
    // the row fails with that text.
    const Result result = run(program, arguments);
    QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

QTEST_MAIN(InstallTest)
#include "tst_install.moc"
