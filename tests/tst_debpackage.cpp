// The Debian package made from the build: what it holds, what it depends on,
// that the program in it runs, and that lintian finds no error in it.
#include "support/fixtures.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace vello::test;

namespace {

// Builds the Debian package once with CPack into a temporary directory, checks its file name, and
// lists its contents with dpkg-deb -c into files_. The data-driven tests then look paths up in
// that set, read control fields one at a time with dpkg-deb -f, unpack the package to run the
// program and inspect its sections with readelf, and run lintian on it. Every external tool goes
// through run(), which merges stdout and stderr. A start failure or timeout leaves exitCode at -1
// and a crash gives -2, so each caller's exit-code check fails with the output as its message.
// initTestCase must succeed first, because every later test reads deb_.
struct Result {
    int exitCode = -1;
    QString output;
};

// Waits up to 10 s for the program to start and 400 s for it to finish, then returns its merged
// output. If the program does not start or times out, exitCode stays -1 and the output becomes a
// short message instead.
Result run(const QString &program, const QStringList &arguments, const QString &directory = {})
{
    QProcess process;
    // Merged channels let readAll below collect stderr as well, so the tools' own error messages
    // reach QVERIFY2.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!directory.isEmpty())
        process.setWorkingDirectory(directory);
    process.start(program, arguments);
    Result result;
    if (!process.waitForStarted(10000)) {
        result.output = program + QStringLiteral(" did not start");
        return result;
    }
    if (!process.waitForFinished(400000)) {
        // The process is killed and then waited for, so it has ended before the QProcess goes out
        // of scope.
        process.kill();
        process.waitForFinished();
        result.output = program + QStringLiteral(" timed out");
        return result;
    }
    // exitCode() only means something after a normal exit, so a crash is reported as -2, apart
    // from the -1 left by the early returns.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// The id shared by the desktop entry, metainfo and icon file names that holds_data expects.
const QString kId = QStringLiteral("nl.vellomat.Vellomat");

} // namespace

class DebPackageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void holds_data();
    void holds();
    void controlFields_data();
    void controlFields();
    void programRunsFromThePackage();
    void lintianFindsNoError();

private:
    // Path of the one .deb built in initTestCase; every other test reads it.
    QString deb_;
    // Every path dpkg-deb -c lists, in the ./usr/... form in which holds() looks them up.
    QSet<QString> files_;
};

void DebPackageTest::initTestCase()
{
    const QString dir = makeTempDir(QStringLiteral("deb"));
    // CPack runs from the build directory's generated config, and -B sends the package to a fresh
    // directory, so the count below sees only this build.
    const Result cpack = run(QStringLiteral(CPACK_COMMAND_PATH),
                             {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                              QStringLiteral(VELLOMAT_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                              dir});
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
    const QStringList debs = QDir(dir).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // Exactly one .deb must come out; with more, deb_ would silently take whichever entryList puts
    // first.
    QCOMPARE(debs.size(), 1);
    // The name apt and the README expect: vellomat_VERSION_ARCH.deb.
    const QRegularExpression name(QStringLiteral("^vellomat_" VELLOMAT_PROJECT_VERSION "_[a-z0-9]+\\.deb$"));
    QVERIFY2(name.match(debs.first()).hasMatch(), qPrintable(debs.first()));
    deb_ = QDir(dir).filePath(debs.first());

    // dpkg-deb -c prints one line per entry, and the loop below keeps the last space-separated
    // field of each line.
    const Result list = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb_});
    QVERIFY2(list.exitCode == 0, qPrintable(list.output));
    // "drwxr-xr-x root/root 0 2026-12-13 12:00 ./usr/bin/": the path is last.
    for (const QString &line : list.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        files_.insert(line.section(QLatin1Char(' '), -1));
}

// One row per path the package must contain. The icon rows, one per size from 16 to 256, follow
// the hicolor NxN layout, for example ./usr/share/icons/hicolor/48x48/apps/ + kId + .png. The
// changelog and manual page are expected gzip-compressed.
void DebPackageTest::holds_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << QStringLiteral("./usr/bin/vellomat");
    QTest::newRow("desktop entry") << QStringLiteral("./usr/share/applications/") + kId + QStringLiteral(".desktop");
    QTest::newRow("metainfo") << QStringLiteral("./usr/share/metainfo/") + kId + QStringLiteral(".metainfo.xml");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("icon %d", size)
            << QStringLiteral("./usr/share/icons/hicolor/%1x%1/apps/").arg(size) + kId + QStringLiteral(".png");
    QTest::newRow("copyright") << QStringLiteral("./usr/share/doc/vellomat/copyright");
    QTest::newRow("changelog") << QStringLiteral("./usr/share/doc/vellomat/changelog.gz");
    QTest::newRow("manual page") << QStringLiteral("./usr/share/man/man1/vellomat.1.gz");
}

void DebPackageTest::holds()
{
    QFETCH(QString, path);
    QVERIFY2(files_.contains(path), qPrintable(path));
}

// Each row names one control field and a regular expression that the field's first line must
// match; several rows check the same Depends field for different packages.
void DebPackageTest::controlFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("name") << "Package" << "^vellomat$";
    QTest::newRow("version") << "Version" << "^" VELLOMAT_PROJECT_VERSION "$";
    QTest::newRow("section") << "Section" << "^graphics$";
    // A name without angle brackets, one space, then an address in angle brackets with an @ and no
    // spaces.
    QTest::newRow("maintainer") << "Maintainer" << "^[^<>]+ <[^<>@ ]+@[^<> ]+>$";
    QTest::newRow("summary") << "Description" << "^prints labels";
    // Found in the binary by dpkg-shlibdeps, and what it loads at run time.
    QTest::newRow("Qt widgets") << "Depends" << "\\blibqt6widgets6\\b";
    QTest::newRow("Qt printing") << "Depends" << "\\blibqt6printsupport6\\b";
    QTest::newRow("CUPS") << "Depends" << "\\blibcups2\\b";
    QTest::newRow("libheif") << "Depends" << "\\blibheif1\\b";
    QTest::newRow("image plugins") << "Depends" << "\\bqt6-image-formats-plugins\\b";
    QTest::newRow("fonts") << "Depends" << "\\bfonts-liberation2\\b";
}

void DebPackageTest::controlFields()
{
    QFETCH(QString, field);
    QFETCH(QString, pattern);
    // dpkg-deb -f prints the value of the one field asked for.
    const Result value = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb_, field});
    QVERIFY2(value.exitCode == 0, qPrintable(value.output));
    // Only the first line is matched, after trimming, so Description is judged by its summary
    // alone.
    const QString text = value.output.section(QLatin1Char('\n'), 0, 0).trimmed();
    QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(field + QStringLiteral(": ") + text));
}

void DebPackageTest::programRunsFromThePackage()
{
    // dpkg-deb -x unpacks into a fresh directory without installing, so the program runs from the
    // package's own tree.
    const QString root = makeTempDir(QStringLiteral("unpacked"));
    const Result unpack = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb_, root});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
    const QString program = root + QStringLiteral("/usr/bin/vellomat");
    const Result version = run(program, {QStringLiteral("--version")});
    // --version must print exactly the program name and the project version; trimming removes only
    // the trailing newline.
    QCOMPARE(version.output.trimmed(), QStringLiteral("Vellomat " VELLOMAT_PROJECT_VERSION));
    // Stripped: the symbol table is left out.
    const Result sections = run(QStringLiteral("readelf"), {QStringLiteral("-S"), program});
    QVERIFY2(sections.exitCode == 0, qPrintable(sections.output));
    QVERIFY(!sections.output.contains(QStringLiteral(".symtab")));
    QVERIFY(!sections.output.contains(QStringLiteral(".debug_info")));
}

void DebPackageTest::lintianFindsNoError()
{
    // With --fail-on error, lintian's exit status is non-zero when it reports an error.
    const Result lintian = run(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error"), deb_});
    // The output is logged whether or not the test fails, so warnings still show in the test log.
    qInfo().noquote() << "lintian:" << (lintian.output.isEmpty() ? QStringLiteral("(nothing)") : lintian.output);
    QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.output));
    // Each error line starts with "E: ", and checking line by line catches one even if the exit
    // status missed it.
    for (const QString &line : lintian.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(!line.startsWith(QLatin1String("E: ")), qPrintable(line));
}

QTEST_GUILESS_MAIN(DebPackageTest)
#include "tst_debpackage.moc"
