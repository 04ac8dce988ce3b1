// The settings file: kept only in the user's folder (an older file beside
// the program is imported, never written), replaced whole or not at all when
// the disk is full, and counted right by copies started together.
#include "output/wholefile.h"
#include "output/pagedevice.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "support/filesizelimit.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <vector>

using namespace vello;
using namespace vello::test;

namespace {

const char kChildVariable[] = "VELLOMAT_SETTINGS_CHILD";

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// What a folder holds besides the files named: a temporary file left behind.
QStringList strayFiles(const QString &dir, const QStringList &expected)
{
    QStringList stray = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : expected)
        stray.removeAll(name);
    return stray;
}

// The program's own launch and exit, as many times as asked, for the
// concurrency test: run in child processes.
int runAsChild(const QString &folder, int launches)
{
    for (int i = 0; i < launches; ++i) {
        SettingsFile settings(folder, folder);
        const SettingsFile::StartResult started = settings.start();
        if (!settings.save(started.values).isEmpty())
            return 1;
    }
    return 0;
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void wholeFileOrNothing_data();
    void wholeFileOrNothing();
    void fullDiskAtExitKeepsTheFile();
    void fullDiskAtStartIsReported();
    void fileBesideTheProgramIsImported_data();
    void fileBesideTheProgramIsImported();
    void copiesStartedTogetherCountEveryLaunch();
};

void SettingsTest::wholeFileOrNothing_data()
{
    QTest::addColumn<int>("limit"); // bytes a file may grow to; -1: no limit
    QTest::addColumn<QByteArray>("before"); // <none>: no earlier file
    QTest::addColumn<bool>("written");
    const QByteArray next("#FALSE#\r\n12\r\n");
    QTest::newRow("room enough") << -1 << QByteArray("#TRUE#\r\n4\r\n") << true;
    QTest::newRow("no byte fits") << 0 << QByteArray("#TRUE#\r\n4\r\n") << false;
    QTest::newRow("half fits") << 6 << QByteArray("#TRUE#\r\n4\r\n") << false;
    QTest::newRow("all but the last byte") << int(next.size() - 1) << QByteArray("#TRUE#\r\n4\r\n")
                                           << false;
    QTest::newRow("no earlier file") << 3 << QByteArray("<none>") << false;
}

// A write the disk refuses leaves the earlier file as it was and no
// temporary file, and says why.
void SettingsTest::wholeFileOrNothing()
{
    QFETCH(int, limit);
    QFETCH(QByteArray, before);
    QFETCH(bool, written);
    const QString dir = makeTempDir(QStringLiteral("whole-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    const QString path = QDir(dir).filePath(QStringLiteral("Vellomat.ini"));
    if (before != "<none>")
        writeBytes(path, before);
    const QByteArray next("#FALSE#\r\n12\r\n");

    QString reason;
    {
        const FileSizeLimit full(limit < 0 ? RLIM_INFINITY : rlim_t(limit));
        QVERIFY(full.active());
        reason = writeWholeFile(path, next);
    }
    QCOMPARE(readBytes(path), written ? next : before);
    QCOMPARE(reason.isEmpty(), written);
    if (!written)
        QCOMPARE(reason, QString::fromLocal8Bit(strerror(EFBIG)));
    QCOMPARE(strayFiles(dir, { QStringLiteral("Vellomat.ini") }), QStringList());
}

// Exit on a full disk: the file keeps its last good contents, the user is
// told which file and why, and the program still closes.
void SettingsTest::fullDiskAtExitKeepsTheFile()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("exit-full"));
    const QString ini = QDir(dir).filePath(QStringLiteral("Vellomat.ini"));
    writeBytes(ini, "#FALSE#\r\n4\r\n");
    PageDevice dev;
    useJournalledImages(dev);
    Main main(MainOptions{ dir, dir, &dev });
    QCOMPARE(main.windowTitle(), QStringLiteral(" Vellomat / 5"));
    main.show();
    {
        const FileSizeLimit full(0);
        main.ExitKnop_Click();
    }
    QVERIFY(!main.isVisible());
    QCOMPARE(readBytes(ini), QByteArray("#FALSE#\r\n4\r\n"));
    QCOMPARE(strayFiles(dir, { QStringLiteral("Vellomat.ini") }), QStringList());
    const auto shown = prompts.messages();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].icon, PromptIcon::Warning);
    QVERIFY2(shown[0].text.contains(QDir::toNativeSeparators(ini))
                 && shown[0].text.contains(QString::fromLocal8Bit(strerror(EFBIG))),
             qPrintable(shown[0].text));
}

// An unreadable file is rewritten at start; when that fails the user hears
// of it and the damaged file is not made worse.
void SettingsTest::fullDiskAtStartIsReported()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("start-full"));
    const QString ini = QDir(dir).filePath(QStringLiteral("Vellomat.ini"));
    writeBytes(ini, "#TRUE#\r\nvier\r\n");
    PageDevice dev;
    useJournalledImages(dev);
    std::unique_ptr<Main> main;
    {
        const FileSizeLimit full(0);
        main = std::make_unique<Main>(MainOptions{ dir, dir, &dev });
    }
    QCOMPARE(main->windowTitle(), QStringLiteral(" Vellomat / 1"));
    QCOMPARE(readBytes(ini), QByteArray("#TRUE#\r\nvier\r\n"));
    // Told over the window once it stands.
    main->show();
    QTRY_COMPARE(prompts.messages().size(), size_t(1));
    const auto shown = prompts.messages();
    QVERIFY2(shown[0].text.contains(QDir::toNativeSeparators(ini))
                 && shown[0].text.contains(QString::fromLocal8Bit(strerror(EFBIG))),
             qPrintable(shown[0].text));
}

void SettingsTest::fileBesideTheProgramIsImported_data()
{
    QTest::addColumn<QByteArray>("beside"); // <none>: no file beside the program
    QTest::addColumn<QByteArray>("user");   // <none>: none in the user's folder
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("userAfterExit");

    QTest::newRow("only beside the program") << QByteArray("#FALSE#\r\n7\r\n") << QByteArray("<none>")
                                             << " Vellomat / 8" << QByteArray("#FALSE#\r\n8\r\n");
    QTest::newRow("user's file wins") << QByteArray("#FALSE#\r\n7\r\n") << QByteArray("#TRUE#\r\n20\r\n")
                                      << " Vellomat / 21" << QByteArray("#TRUE#\r\n21\r\n");
    QTest::newRow("unreadable beside the program") << QByteArray("rommel") << QByteArray("<none>")
                                                   << " Vellomat / 1" << QByteArray("#TRUE#\r\n1\r\n");
    QTest::newRow("neither") << QByteArray("<none>") << QByteArray("<none>") << " Vellomat / 1"
                             << QByteArray("#TRUE#\r\n1\r\n");
}

// The program's folder is read only while the user's folder has no file, and
// is never written: not at start, not at exit, not in a second run.
void SettingsTest::fileBesideTheProgramIsImported()
{
    QFETCH(QByteArray, beside);
    QFETCH(QByteArray, user);
    QFETCH(QString, caption);
    QFETCH(QByteArray, userAfterExit);
    ScriptedPrompts prompts;
    const QString base = makeTempDir(QStringLiteral("import-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    const QString programDir = QDir(base).filePath(QStringLiteral("bin"));
    const QString configDir = QDir(base).filePath(QStringLiteral("config/Vellomat"));
    QDir().mkpath(programDir);
    const QString besideIni = QDir(programDir).filePath(QStringLiteral("Vellomat.ini"));
    const QString userIni = QDir(configDir).filePath(QStringLiteral("Vellomat.ini"));
    if (beside != "<none>")
        writeBytes(besideIni, beside);
    if (user != "<none>")
        writeBytes(userIni, user);
    const QStringList programFiles = QDir(programDir).entryList(QDir::Files | QDir::Hidden);

    for (int run = 0; run < 2; ++run) {
        PageDevice dev;
        useJournalledImages(dev);
        Main main(MainOptions{ programDir, configDir, &dev });
        if (run == 0)
            QCOMPARE(main.windowTitle(), caption);
        main.show();
        main.ExitKnop_Click();
        if (run == 0)
            QCOMPARE(readBytes(userIni), userAfterExit);
    }
    QCOMPARE(readBytes(besideIni), beside);
    QCOMPARE(QDir(programDir).entryList(QDir::Files | QDir::Hidden), programFiles);
    QVERIFY(prompts.messages().empty());
}

// Copies started at the same moment each read, count and write the file: no
// launch may get lost between one copy's read and another's write.
void SettingsTest::copiesStartedTogetherCountEveryLaunch()
{
    const QString dir = makeTempDir(QStringLiteral("together"));
    const QString ini = QDir(dir).filePath(QStringLiteral("Vellomat.ini"));
    writeBytes(ini, "#TRUE#\r\n1\r\n");
    constexpr int kCopies = 8;
    constexpr int kLaunchesEach = 25;
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < kCopies; ++i) {
        auto copy = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildVariable),
                           QStringLiteral("%1|%2").arg(dir).arg(kLaunchesEach));
        copy->setProcessEnvironment(environment);
        copy->start(QCoreApplication::applicationFilePath(), {});
        copies.push_back(std::move(copy));
    }
    for (auto &copy : copies) {
        QVERIFY(copy->waitForFinished(120000));
        QCOMPARE(copy->exitCode(), 0);
    }
    QCOMPARE(readBytes(ini), "#TRUE#\r\n" + QByteArray::number(1 + kCopies * kLaunchesEach) + "\r\n");
    QCOMPARE(strayFiles(dir, { QStringLiteral("Vellomat.ini") }), QStringList());
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        const QStringList parts = qEnvironmentVariable(kChildVariable).split(QLatin1Char('|'));
        return runAsChild(parts.value(0), parts.value(1).toInt());
    }
    QApplication app(argc, argv);
    SettingsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
