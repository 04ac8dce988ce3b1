// Which way a queue turns landscape pages, from the print service's own
// preference and the queue's PPD.
#include "output/landscapeturn.h"

#include <QtTest>

using namespace vello;

class LandscapeTurnTest : public QObject {
    Q_OBJECT

private slots:
    void decision_data();
    void decision();
};

void LandscapeTurnTest::decision_data()
{
    QTest::addColumn<int>("preference"); // IPP orientation, 0: not said
    QTest::addColumn<QByteArray>("ppd"); // "*LandscapeOrientation", empty: none
    QTest::addColumn<LandscapeTurn>("turn");
    QTest::addColumn<bool>("ppdAsked");

    const auto cw = LandscapeTurn::Clockwise;
    const auto ccw = LandscapeTurn::CounterClockwise;
    // The service's preference decides, whatever the PPD says.
    QTest::newRow("reverse landscape") << 5 << QByteArray() << cw << false;
    QTest::newRow("reverse landscape over Plus90") << 5 << QByteArray("Plus90") << cw << false;
    QTest::newRow("landscape") << 4 << QByteArray() << ccw << false;
    QTest::newRow("landscape over Minus90") << 4 << QByteArray("Minus90") << ccw << false;
    // Said nothing, or named no landscape: the PPD decides.
    QTest::newRow("no preference, Minus90") << 0 << QByteArray("Minus90") << cw << true;
    QTest::newRow("no preference, Plus90") << 0 << QByteArray("Plus90") << ccw << true;
    QTest::newRow("no preference, Any") << 0 << QByteArray("Any") << ccw << true;
    QTest::newRow("no preference, no PPD value") << 0 << QByteArray() << ccw << true;
    QTest::newRow("portrait, Minus90") << 3 << QByteArray("Minus90") << cw << true;
    QTest::newRow("reverse portrait, Plus90") << 6 << QByteArray("Plus90") << ccw << true;
    QTest::newRow("none, Minus90") << 7 << QByteArray("Minus90") << cw << true;
    // PPD keywords are case-sensitive.
    QTest::newRow("no preference, minus90") << 0 << QByteArray("minus90") << ccw << true;
}

void LandscapeTurnTest::decision()
{
    QFETCH(int, preference);
    QFETCH(QByteArray, ppd);
    QFETCH(LandscapeTurn, turn);
    QFETCH(bool, ppdAsked);
    bool asked = false;
    const LandscapeTurn found = landscapeTurnFor(preference, [&] {
        asked = true;
        return ppd;
    });
    QCOMPARE(found, turn);
    QCOMPARE(asked, ppdAsked);
}

QTEST_GUILESS_MAIN(LandscapeTurnTest)
#include "tst_landscapeturn.moc"
