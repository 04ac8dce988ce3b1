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

#include <memory>

using namespace vello;
using namespace vello::test;

namespace {

// The frame's share of a shown window: left + right, top + bottom.
QSize frameExtra(const QWidget &window)
{
    return window.frameGeometry().size() - window.size();
}

bool framed(const QWidget &window)
{
    return frameExtra(window).height() > 10 && frameExtra(window).width() > 0;
}

// Shows a window made by make() and checks that its outer size is the
// table's. Now and then the platform keeps the frame margins it read before
// the window manager framed the window, and showing it again does not help;
// a new window of the same kind is then tried, at most three in all.
template <typename Make>
std::unique_ptr<QWidget> checkOuterSize(Make make, QSize outerTwips)
{
    const QSize outer(outerTwips.width() / 15, outerTwips.height() / 15);
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::unique_ptr<QWidget> window = make();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            continue;
        if (!QTest::qWaitFor([&window] { return framed(*window); }, 5000))
            continue;
        if (!QTest::qWaitFor([&] { return window->frameGeometry().size() == outer; }, 15000))
            return nullptr;
        if (window->size() != outer - frameExtra(*window))
            return nullptr;
        return window;
    }
    return nullptr;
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
    const auto main = checkOuterSize(
        [&] { return std::make_unique<Main>(MainOptions{dir, dir, &device_}); }, QSize(7470, 4755));
    QVERIFY(main);
    // The frames inside reach the bottom and right edges of the inside as
    // the table places them, with no empty band beneath.
    const auto *frame3 = main->findChild<QWidget *>(QStringLiteral("Frame3"));
    QVERIFY(main->height() - frame3->geometry().bottom() < 420 / 15);
}

void WindowFramesTest::pictureBrowser()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("frames-browser"));
    Main main(MainOptions{dir, dir, &device_});
    QVERIFY(checkOuterSize([&] { return std::make_unique<Loadform>(main); }, QSize(5910, 4590)));
}

void WindowFramesTest::addressDialog()
{
    std::array<QString, 5> lines;
    QVERIFY(checkOuterSize([&] { return std::make_unique<AdresForm>(lines); }, QSize(4290, 3165)));
}

void WindowFramesTest::designers()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("frames-designers"));
    Main main(MainOptions{dir, dir, &device_});
    main.Voorbeeld_Click();
    QVERIFY(checkOuterSize([&] { return std::make_unique<CijferKaart>(main.state().picture1); },
                           QSize(5130, 3675)));
    QVERIFY(checkOuterSize([] { return std::make_unique<Labelform>(); }, QSize(4770, 2820)));
}

QTEST_MAIN(WindowFramesTest)
#include "wm_frames.moc"
