// The window tables give outer sizes: under a window manager the frame
// (title bar and borders) is part of them, measured rather than guessed.
#include "designers/adresform.h"
#include "designers/cijferkaart.h"
#include "designers/labelform.h"
#include "designers/puzzel.h"
#include "designers/zegelform.h"
#include "layouts/labels/sealsheet.h"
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

// Shows the window for the first time and checks that its outer size is the
// table's, then hides it and shows it again and checks once more.
bool checkOuterSize(QWidget &window, QSize outerTwips)
{
    const QSize outer(outerTwips.width() / 15, outerTwips.height() / 15);
    for (int showing = 0; showing < 2; ++showing) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            qWarning("%s: not exposed", qPrintable(window.objectName()));
            return false;
        }
        if (!QTest::qWaitFor([&window] { return framed(window); }, 5000)) {
            qWarning("%s: never framed", qPrintable(window.objectName()));
            return false;
        }
        if (!QTest::qWaitFor([&] { return window.frameGeometry().size() == outer; }, 15000)
            || window.size() != outer - frameExtra(window)) {
            qWarning("%s, showing %d: outer %dx%d, inside %dx%d, wanted outer %dx%d",
                     qPrintable(window.objectName()), showing + 1,
                     window.frameGeometry().width(), window.frameGeometry().height(),
                     window.width(), window.height(), outer.width(), outer.height());
            return false;
        }
        window.hide();
    }
    return true;
}

} // namespace

class WindowFramesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void outerSizes_data();
    void outerSizes();
    void mainWindowFramesReachTheEdges();

private:
    PageDevice device_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<Main> main_;
    std::array<QString, 5> lines_;
    SealSettings seals_;
    bool sealsOk_ = false;
};

void WindowFramesTest::initTestCase()
{
    prompts_ = std::make_unique<ScriptedPrompts>();
    const QString dir = makeTempDir(QStringLiteral("frames"));
    main_ = std::make_unique<Main>(MainOptions{dir, dir, &device_});
    main_->Voorbeeld_Click();
}

void WindowFramesTest::outerSizes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("outerTwips");
    QTest::newRow("main window") << "Main" << QSize(7470, 4755);
    QTest::newRow("picture browser") << "Loadform" << QSize(5910, 4590);
    QTest::newRow("address dialog") << "AdresForm" << QSize(4290, 3165);
    QTest::newRow("seal dialog") << "Zegelform" << QSize(4080, 2475);
    QTest::newRow("puzzle editor") << "Puzzel" << QSize(3765, 5550);
    QTest::newRow("number card") << "CijferKaart" << QSize(5130, 3675);
    QTest::newRow("disc label chooser") << "Labelform" << QSize(4770, 2820);
}

void WindowFramesTest::outerSizes()
{
    QFETCH(QString, window);
    QFETCH(QSize, outerTwips);
    // Each made afresh, as the program makes it for every opening.
    std::unique_ptr<QWidget> w;
    const QString dir = makeTempDir(QStringLiteral("frames-main"));
    if (window == QLatin1String("Main"))
        w = std::make_unique<Main>(MainOptions{dir, dir, &device_});
    else if (window == QLatin1String("Loadform"))
        w = std::make_unique<Loadform>(*main_);
    else if (window == QLatin1String("AdresForm"))
        w = std::make_unique<AdresForm>(lines_);
    else if (window == QLatin1String("Zegelform"))
        w = std::make_unique<Zegelform>(seals_, sealsOk_);
    else if (window == QLatin1String("Puzzel"))
        w = std::make_unique<Puzzel>(device_);
    else if (window == QLatin1String("CijferKaart"))
        w = std::make_unique<CijferKaart>(main_->state().picture1);
    else if (window == QLatin1String("Labelform"))
        w = std::make_unique<Labelform>();
    QVERIFY(w);
    QCOMPARE(w->objectName(), window);
    QVERIFY(checkOuterSize(*w, outerTwips));
}

void WindowFramesTest::mainWindowFramesReachTheEdges()
{
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    QVERIFY(QTest::qWaitFor([this] { return main_->frameGeometry().size() == QSize(498, 317); }, 15000));
    // The frames inside reach the bottom and right edges of the inside as
    // the table places them, with no empty band beneath.
    const auto *frame3 = main_->findChild<QWidget *>(QStringLiteral("Frame3"));
    QVERIFY(main_->height() - frame3->geometry().bottom() < 420 / 15);
    main_->hide();
}

QTEST_MAIN(WindowFramesTest)
#include "wm_frames.moc"
