// Score forms: two copies of the stored sheet on a landscape page and the line
// of rules below them; the sheet itself is ruled for ten games.
#include "layouts/charts/scoreforms.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "jobs/printjob.h"
#include "jobs/mainstate.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QtTest>

using namespace vello;
using namespace vello::test;

class ScoreFormsTest : public QObject {
    Q_OBJECT

private slots:
    void copies();
    void legend_data();
    void legend();
    void legendFitsUnderTheForms();
    void storedFormIsRuled();
    void printsWithoutALoadedPicture();
};

void ScoreFormsTest::copies()
{
    PageDevice dev;
    useJournalledImages(dev);
    dev.setOrientation(1);
    const Picture form = yathzeeForm();
    printScoreForms(dev, form);

    QCOMPARE(dev.orientation(), 2);
    const auto pictures = opsOfKind(dev, DrawOp::Kind::Picture);
    QCOMPARE(pictures.size(), size_t(2));
    const QRectF expected[] = {{450, 450, 7200, 9900}, {8100, 450, 7500, 9900}};
    for (size_t i = 0; i < 2; ++i) {
        const DrawOp &op = pictures[i];
        QCOMPARE(QRectF(op.x1, op.y1, op.x2, op.y2), expected[i]);
        QCOMPARE(op.source, QRectF(0, 0, 8265, 10440));
        QCOMPARE(op.pictureSize, QSize(551, 696));
        QCOMPARE(op.pictureName, form.name());
        QCOMPARE(op.orientation, 2);
    }
    // The legend comes after both copies, so nothing covers it.
    QCOMPARE(dev.journal().back().kind, DrawOp::Kind::Text);
    dev.endDoc();
    QCOMPARE(dev.pages().size(), size_t(1));
    QVERIFY(dev.pages().front().width() > dev.pages().front().height());
}

void ScoreFormsTest::legend_data()
{
    // The layout leaves bold as it finds it and sets everything else.
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("fontBefore");
    QTest::addColumn<double>("sizeBefore");
    QTest::newRow("plain before") << false << QStringLiteral("Courier") << 24.0;
    QTest::newRow("bold before") << true << QStringLiteral("Arial") << 8.0;
}

void ScoreFormsTest::legend()
{
    QFETCH(bool, bold);
    QFETCH(QString, fontBefore);
    QFETCH(double, sizeBefore);
    PageDevice dev;
    useJournalledImages(dev);
    dev.setFont(fontBefore, sizeBefore, bold);
    dev.setForeColor(Qt::red);
    dev.setCurrent(3000, 3000);
    printScoreForms(dev, yathzeeForm());

    const auto texts = opsOfKind(dev, DrawOp::Kind::Text);
    QCOMPARE(texts.size(), size_t(1));
    const DrawOp &legend = texts.front();
    QCOMPARE(legend.text, scoreFormLegend());
    QVERIFY(legend.text.contains(QStringLiteral("Yathzee")));
    QVERIFY(legend.text.contains(QStringLiteral("(6 opeenvolgend)")));
    QVERIFY(!legend.text.contains(QLatin1Char('\n')));
    QCOMPARE(QPointF(legend.x1, legend.y1), QPointF(450, 10500));
    QCOMPARE(legend.fontName, QStringLiteral("Arial"));
    QCOMPARE(legend.fontSize, 10.0);
    QCOMPARE(legend.fontBold, bold);
    QCOMPARE(legend.color, QColor(0, 0, 0));
    QCOMPARE(legend.orientation, 2);
}

// One line under both sheets: it must end before the right edge of the second
// copy (X = 15600), bold or not.
void ScoreFormsTest::legendFitsUnderTheForms()
{
    PageDevice dev;
    useJournalledImages(dev, 600);
    for (const bool bold : {false, true}) {
        dev.setFont(QStringLiteral("Arial"), 10, bold);
        const double width = dev.textWidth(scoreFormLegend());
        QVERIFY2(450 + width < 15600, qPrintable(QString::number(width)));
    }
}

// The sheet gives every one of its twenty rows a box in each game column: a
// game column crosses the rule above each row and the frame below the last.
void ScoreFormsTest::storedFormIsRuled()
{
    const Picture form = yathzeeForm();
    QVERIFY(!form.isNull());
    QCOMPARE(form.naturalSize(), QSize(551, 696));

    // Positions below are natural pixels; the stored form has more, for print.
    const QImage &image = form.image();
    const double sx = image.width() / 551.0;
    const double sy = image.height() / 696.0;
    auto ruleRuns = [&](int x, int fromY) {
        int runs = 0;
        bool inRule = false;
        for (int y = int(fromY * sy); y < image.height(); ++y) {
            const bool dark = qGray(image.pixel(int(x * sx), y)) < 128;
            if (dark && !inRule)
                ++runs;
            inRule = dark;
        }
        return runs;
    };
    // Just inside the left edge of the fifth game column, clear of its number.
    QCOMPARE(ruleRuns(151 + 4 * 40 + 3, 70), 21);

    // Across a category row: the heavy rule after the names, nine rules
    // between the ten games and the frame.
    int columns = 0;
    bool inRule = false;
    const int enenRow = 76 + 31 + 15;
    for (int x = int(140 * sx); x < image.width(); ++x) {
        const bool dark = qGray(image.pixel(x, int(enenRow * sy))) < 128;
        if (dark && !inRule && x > 145 * sx)
            ++columns;
        inRule = dark;
    }
    QCOMPARE(columns, 11);
}

void ScoreFormsTest::printsWithoutALoadedPicture()
{
    ScriptedPrompts prompts;
    PageDevice dev;
    useJournalledImages(dev);
    MainState state;
    state.optie = 49;   // nothing loaded
    DrawingSurface bar(QSize(127, 13));
    JobInputs inputs{dev, state};
    runPrintJob(inputs, nullptr, bar);

    QVERIFY(prompts.shown().empty());
    const auto pictures = opsOfKind(dev, DrawOp::Kind::Picture);
    QCOMPARE(pictures.size(), size_t(2));
    QCOMPARE(pictures[0].pictureName, yathzeeForm().name());
    QCOMPARE(dev.pages().size(), size_t(1));
    QVERIFY(dev.pages().front().width() > dev.pages().front().height());
}

QTEST_MAIN(ScoreFormsTest)
#include "tst_scoreforms.moc"
