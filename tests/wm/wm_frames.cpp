// The window tables give outer sizes: under a window manager the frame
// (title bar and borders) is part of them, measured rather than guessed.
#include "designers/adresform.h"
#include "designers/cijferkaart.h"
#include "designers/labelform.h"
#include "output/pagedevice.h"
#include "shell/loadform.h"
#include "shell/mainwindow.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// The frame's share of a shown window: left + right, top + bottom.
QSize frameExtra(const QWidget &window)
{
    return window.frameGeometry().size() - window.size();
}

void checkOuterSize(QWidget &window, QSize outerTwips)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A real frame: a title bar and borders, once the window manager has
    // put them around the window.
    QTRY_VERIFY_WITH_TIMEOUT(frameExtra(window).height() > 10 && frameExtra(window).width() > 0,
                             15000);
    const QSize outer(outerTwips.width() / 15, outerTwips.height() / 15);
    QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry().size(), outer, 15000);
    QCOMPARE(window.size(), outer - frameExtra(window));
}

} // namespace

class WindowFramesTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindow();
    void pictureBrowser();
    void addressDialog();
    void designers();

private:
    PageDevice device_;
};

void WindowFramesTest::mainWindow()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("frames-main"));
    Main main(MainOptions{dir, dir, &device_});
    checkOuterSize(main, QSize(7470, 4755));
    // The frames inside reach the bottom and right edges of the inside as
    // the table places them, with no empty band beneath.
    const auto *frame3 = main.findChild<QWidget *>(QStringLiteral("Frame3"));
    QVERIFY(main.height() - frame3->geometry().bottom() < 420 / 15);
}

void WindowFramesTest::pictureBrowser()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("frames-browser"));
    Main main(MainOptions{dir, dir, &device_});
    Loadform form(main);
    checkOuterSize(form, QSize(5910, 3915));
}

void WindowFramesTest::addressDialog()
{
    std::array<QString, 5> lines;
    AdresForm form(lines);
    checkOuterSize(form, QSize(4290, 3165));
}

void WindowFramesTest::designers()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("frames-designers"));
    Main main(MainOptions{dir, dir, &device_});
    main.Voorbeeld_Click();
    CijferKaart card(main.state().picture1);
    checkOuterSize(card, QSize(5130, 3675));
    Labelform chooser;
    checkOuterSize(chooser, QSize(4770, 2820));
}

QTEST_MAIN(WindowFramesTest)
#include "wm_frames.moc"
