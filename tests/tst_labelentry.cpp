// Address and price entry before the label sheets: the address dialog's
// window, counters, colours and buttons, and the decisions of the print job
// after the dialog, the label number and the price prompt (options 10, 11, 13).
#include "designers/adresform.h"
#include "designers/designerwindows.h"
#include "output/drawingsurface.h"
#include "widgets/imagebutton.h"
#include "output/pagedevice.h"
#include "jobs/printjob.h"
#include "jobs/mainstate.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

const QColor kGrey(224, 224, 224);
const QColor kChanged(255, 255, 224);

QLineEdit *field(QDialog &dialog, int k)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("Text1_%1").arg(k));
}

QString counter(QDialog &dialog, int k)
{
    return dialog.findChild<QLabel *>(QStringLiteral("Label2_%1").arg(k))->text();
}

QColor fieldColor(QDialog &dialog, int k)
{
    return field(dialog, k)->palette().color(QPalette::Base);
}

void click(QDialog &dialog, const char *button)
{
    auto *knop = dialog.findChild<ImageButton *>(QString::fromLatin1(button));
    QVERIFY(knop);
    QTest::mouseClick(knop, Qt::LeftButton);
}

const std::array<QString, 5> kInitialTexts = {
    QStringLiteral("Naam"), QStringLiteral("Adres"), QStringLiteral("Postcode & woonplaats"),
    QStringLiteral("Optie"), QStringLiteral("Optie")};

// One OK press of the main window on the given option, without its animation.
struct Job {
    explicit Job(int option)
    {
        useJournalledImages(dev);
        state.optie = option;
    }
    void run()
    {
        JobInputs inputs{dev, state};
        inputs.etiketTekst = etiketTekst;
        runPrintJob(inputs, nullptr, bar);
    }
    std::vector<DrawOp> texts() const { return opsOfKind(dev, DrawOp::Kind::Text); }

    PageDevice dev;
    MainState state;
    DrawingSurface bar{QSize(127, 13), kGrey};
    QString etiketTekst = QStringLiteral("1");
};

} // namespace

class LabelEntryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useDesignerWindows(); }

    // The dialog on its own.
    void windowAndControls();
    void countersAndColours();
    void fieldsHoldThirtyCharacters();
    void okCopiesTheFieldsUnchanged();
    void okButtonAnimates();
    void exitEmptiesOnlyTheFirstLine();
    void closingOtherwiseKeepsTheLines();
    void everyShowingStartsAfresh();

    // The job around it.
    void addressJobAfterOkWithoutTyping();
    void addressJobDropped_data();
    void addressJobDropped();
    void enterIsOk();
    void tabWalksFieldsThenButtons();
    void oneLabelJob_data();
    void oneLabelJob();
    void unknownLabelNumberIsRefused_data();
    void unknownLabelNumberIsRefused();
    void priceJob_data();
    void priceJob();
    void priceFieldHoldsTenCharacters();
};

void LabelEntryTest::windowAndControls()
{
    std::array<QString, 5> lines;
    AdresForm form(lines);
    QCOMPARE(form.objectName(), QStringLiteral("AdresForm"));
    QCOMPARE(form.windowTitle(), QStringLiteral(" Invoer Adresgegevens"));
    // 4290 x 3165 twips is the outer size, the window manager's frame included.
    form.show();
    QTRY_COMPARE(form.frameGeometry().size(), QSize(4290 / 15, 3165 / 15));

    const int tops[] = {330, 660, 990, 1320, 1650};
    for (int k = 1; k <= 5; ++k) {
        QLineEdit *edit = field(form, k);
        QVERIFY(edit);
        QCOMPARE(edit->parentWidget(), &form);
        QCOMPARE(edit->geometry(), QRect(22, tops[k - 1] / 15, 193, 21));
        QCOMPARE(edit->text(), kInitialTexts[size_t(k - 1)]);
        QCOMPARE(edit->maxLength(), 30);
    }

    auto *frame1 = form.findChild<QGroupBox *>(QStringLiteral("Frame1"));
    QVERIFY(frame1);
    QCOMPARE(frame1->geometry(), QRect(4, -2, 273, 185));
    auto *ok = form.findChild<ImageButton *>(QStringLiteral("OkKnop"));
    auto *exit = form.findChild<ImageButton *>(QStringLiteral("ExitKnop"));
    QVERIFY(ok && exit);
    QCOMPARE(ok->parentWidget(), frame1);
    QCOMPARE(ok->geometry(), QRect(172, 144, 40, 30));
    QCOMPARE(exit->geometry(), QRect(222, 144, 40, 30));
    QVERIFY(!ok->pixmap().isNull());
    QVERIFY(!exit->pixmap().isNull());

    auto *label1 = form.findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(label1);
    QCOMPARE(label1->text(),
             QStringLiteral("Per veld maximaal 30 tekens intypen. Ok-knop is afdrukken."));
    auto *label2 = form.findChild<QLabel *>(QStringLiteral("Label2_3"));
    QVERIFY(label2);
    QCOMPARE(label2->parentWidget(), frame1);
    QCOMPARE(label2->pos(), QPoint(220, 72));
    QVERIFY(label2->font().bold());
    QCOMPARE(label2->palette().color(QPalette::WindowText).rgb(), QColor(64, 64, 64).rgb());
}

void LabelEntryTest::countersAndColours()
{
    std::array<QString, 5> lines;
    AdresForm form(lines);
    // The initial texts are not counted until something changes.
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(counter(form, k), QStringLiteral("0"));
        QCOMPARE(fieldColor(form, k).rgb(), kGrey.rgb());
    }

    QTest::keyClicks(field(form, 2), QStringLiteral("weg 7"));
    const char *const afterFirst[] = {"4", "10", "21", "5", "5"};
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(counter(form, k), QString::fromLatin1(afterFirst[k - 1]));
        QCOMPARE(fieldColor(form, k).rgb(), (k == 2 ? kChanged : kGrey).rgb());
    }

    field(form, 4)->clear();
    const char *const afterSecond[] = {"4", "10", "21", "0", "5"};
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(counter(form, k), QString::fromLatin1(afterSecond[k - 1]));
        QCOMPARE(fieldColor(form, k).rgb(), (k == 4 ? kChanged : kGrey).rgb());
    }
}

void LabelEntryTest::fieldsHoldThirtyCharacters()
{
    std::array<QString, 5> lines;
    AdresForm form(lines);
    field(form, 1)->clear();
    QTest::keyClicks(field(form, 1), QString(35, QLatin1Char('x')));
    QCOMPARE(field(form, 1)->text(), QString(30, QLatin1Char('x')));
    QCOMPARE(counter(form, 1), QStringLiteral("30"));
    // The counter is wide enough to show both digits.
    auto *label = form.findChild<QLabel *>(QStringLiteral("Label2_1"));
    QVERIFY(label->fontMetrics().horizontalAdvance(QStringLiteral("30")) <= label->width());
}

void LabelEntryTest::okCopiesTheFieldsUnchanged()
{
    std::array<QString, 5> lines;
    AdresForm form(lines);
    field(form, 1)->setText(QStringLiteral("  P. de Vries  "));
    field(form, 5)->clear();
    click(form, "OkKnop");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(lines[0], QStringLiteral("  P. de Vries  "));
    QCOMPARE(lines[1], QStringLiteral("Adres"));
    QCOMPARE(lines[4], QString());
}

void LabelEntryTest::okButtonAnimates()
{
    std::array<QString, 5> lines;
    AdresForm form(lines);
    auto *ok = form.findChild<ImageButton *>(QStringLiteral("OkKnop"));
    const QPoint rest = ok->pos();
    QPoint duringPress;
    QTimer::singleShot(100, &form, [&] { duringPress = ok->pos(); });
    QElapsedTimer clock;
    clock.start();
    click(form, "OkKnop");
    QCOMPARE(duringPress, rest + QPoint(1, 1));  // 15 twips right and down
    QCOMPARE(ok->pos(), rest);
    QVERIFY(clock.elapsed() >= 400);  // the press, then the pause before closing
}

void LabelEntryTest::exitEmptiesOnlyTheFirstLine()
{
    std::array<QString, 5> lines = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                    QStringLiteral("d"), QStringLiteral("e")};
    AdresForm form(lines);
    field(form, 2)->setText(QStringLiteral("getypt"));
    click(form, "ExitKnop");
    QCOMPARE(form.result(), int(QDialog::Rejected));
    const std::array<QString, 5> expected = {QString(), QStringLiteral("b"), QStringLiteral("c"),
                                             QStringLiteral("d"), QStringLiteral("e")};
    QCOMPARE(lines, expected);
}

void LabelEntryTest::closingOtherwiseKeepsTheLines()
{
    std::array<QString, 5> lines = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                    QStringLiteral("d"), QStringLiteral("e")};
    const auto before = lines;
    AdresForm form(lines);
    form.show();
    field(form, 1)->setText(QStringLiteral("niet bewaard"));
    QVERIFY(form.close());
    QCOMPARE(lines, before);
}

void LabelEntryTest::everyShowingStartsAfresh()
{
    ScriptedPrompts prompts;
    std::array<QString, 5> lines;
    prompts.queueDialog([](QDialog &dialog) {
        field(dialog, 1)->setText(QStringLiteral("Eerste keer"));
        click(dialog, "OkKnop");
    });
    std::array<QString, 5> seen;
    QString firstCounter;
    prompts.queueDialog([&](QDialog &dialog) {
        for (int k = 1; k <= 5; ++k)
            seen[size_t(k - 1)] = field(dialog, k)->text();
        firstCounter = counter(dialog, 1);
        click(dialog, "OkKnop");
    });
    showAdresForm(lines, nullptr);
    QCOMPARE(lines[0], QStringLiteral("Eerste keer"));
    showAdresForm(lines, nullptr);
    QCOMPARE(seen, kInitialTexts);
    QCOMPARE(firstCounter, QStringLiteral("0"));
    QCOMPARE(prompts.shown().size(), size_t(2));
    QCOMPARE(prompts.shown()[0].title, QStringLiteral(" Invoer Adresgegevens"));
}

void LabelEntryTest::addressJobAfterOkWithoutTyping()
{
    ScriptedPrompts prompts;
    prompts.queueDialog([](QDialog &dialog) { click(dialog, "OkKnop"); });
    Job job(10);  // no picture loaded: none is needed
    job.run();

    QVERIFY(prompts.messages().empty());
    QCOMPARE(job.state.adresRegels, kInitialTexts);
    const auto texts = job.texts();
    QCOMPARE(texts.size(), size_t(21 * 5));
    for (int k = 0; k < 5; ++k)
        QCOMPARE(texts[size_t(k)].text, kInitialTexts[size_t(k)]);
    QCOMPARE(job.dev.pages().size(), size_t(1));
}

void LabelEntryTest::addressJobDropped_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("how");

    QTest::newRow("10 exit") << 10 << QStringLiteral("exit");
    QTest::newRow("10 empty name") << 10 << QStringLiteral("empty");
    QTest::newRow("10 closed") << 10 << QStringLiteral("close");
    QTest::newRow("10 escape") << 10 << QStringLiteral("escape");
    QTest::newRow("11 exit") << 11 << QStringLiteral("exit");
    QTest::newRow("11 empty name") << 11 << QStringLiteral("empty");
    QTest::newRow("11 escape") << 11 << QStringLiteral("escape");
}

void LabelEntryTest::addressJobDropped()
{
    QFETCH(int, option);
    QFETCH(QString, how);

    ScriptedPrompts prompts;
    prompts.queueDialog([how](QDialog &dialog) {
        if (how == QLatin1String("exit")) {
            click(dialog, "ExitKnop");
        } else if (how == QLatin1String("empty")) {
            field(dialog, 1)->clear();
            click(dialog, "OkKnop");
        } else if (how == QLatin1String("escape")) {
            field(dialog, 1)->setText(QStringLiteral("Nieuw"));
            QTest::keyClick(field(dialog, 1), Qt::Key_Escape);
        } else {
            field(dialog, 1)->setText(QStringLiteral("Nieuw"));
            dialog.close();
        }
    });
    Job job(option);
    // An address confirmed by an earlier OK is no reason to print now: only
    // this showing's OK prints.
    job.state.adresRegels = {QStringLiteral("Vorige"), QStringLiteral("Straat"), QString(),
                             QString(), QString()};
    job.run();

    QCOMPARE(prompts.shown().size(), size_t(1));  // the dialog, and no message
    QCOMPARE(prompts.shown()[0].kind, ScriptedPrompts::Shown::Kind::Dialog);
    QVERIFY(job.dev.journal().empty());
    QVERIFY(job.dev.pages().empty());
}

void LabelEntryTest::enterIsOk()
{
    ScriptedPrompts prompts;
    prompts.queueDialog([](QDialog &dialog) {
        QLineEdit *name = field(dialog, 1);
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Jansen"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    Job job(10);
    job.run();
    QCOMPARE(prompts.shown().size(), size_t(1));
    QCOMPARE(job.state.adresRegels[0], QStringLiteral("Jansen"));
    QCOMPARE(job.texts().size(), size_t(21 * 5));
    QCOMPARE(job.texts()[0].text, QStringLiteral("Jansen"));
}

void LabelEntryTest::tabWalksFieldsThenButtons()
{
    std::array<QString, 5> lines;
    AdresForm form(lines);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), field(form, 1));
    QStringList walk;
    for (int step = 0; step < 7; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walk, QStringList({"Text1_2", "Text1_3", "Text1_4", "Text1_5", "OkKnop", "ExitKnop",
                                "Text1_1"}));
    // Space on the focused Exit button is Exit.
    lines[1] = QStringLiteral("blijft");
    auto *exit = form.findChild<ImageButton *>(QStringLiteral("ExitKnop"));
    exit->setFocus();
    QTest::keyClick(exit, Qt::Key_Space);
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(lines[1], QStringLiteral("blijft"));
}

void LabelEntryTest::oneLabelJob_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QPoint>("corner");

    QTest::newRow("1") << QStringLiteral("1") << QPoint(510, 840);
    QTest::newRow("21") << QStringLiteral("21") << QPoint(8010, 13800);
}

void LabelEntryTest::oneLabelJob()
{
    QFETCH(QString, label);
    QFETCH(QPoint, corner);

    ScriptedPrompts prompts;
    prompts.queueDialog([](QDialog &dialog) { click(dialog, "OkKnop"); });
    Job job(11);
    job.etiketTekst = label;
    job.run();

    QVERIFY(prompts.messages().empty());
    const auto texts = job.texts();
    // The other 20 labels stay blank: five lines and the end of the document.
    QCOMPARE(texts.size(), size_t(5));
    QCOMPARE(job.dev.journal().size(), size_t(6));
    QCOMPARE(job.dev.journal().back().kind, DrawOp::Kind::EndDoc);
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(texts[size_t(k)].text, kInitialTexts[size_t(k)]);
        QCOMPARE(QPoint(int(texts[size_t(k)].x1), int(texts[size_t(k)].y1)),
                 corner + QPoint(0, 345 * k));
    }
    QCOMPARE(QPoint(job.state.PosX, job.state.PosY), corner);
}

void LabelEntryTest::unknownLabelNumberIsRefused_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("22") << QStringLiteral("22");
    QTest::newRow("0") << QStringLiteral("0");
    QTest::newRow("empty") << QString();
    QTest::newRow("word") << QStringLiteral("twee");
}

void LabelEntryTest::unknownLabelNumberIsRefused()
{
    QFETCH(QString, label);

    ScriptedPrompts prompts;
    prompts.queueDialog([](QDialog &dialog) { click(dialog, "OkKnop"); });
    Job job(11);
    job.state.adresRegels = kInitialTexts;  // a previous address would otherwise print
    job.state.PosX = 540;
    job.state.PosY = 15960;
    job.etiketTekst = label;
    job.run();

    QCOMPARE(prompts.shown().size(), size_t(1));  // the message only: no dialog
    const auto &message = prompts.shown()[0];
    QCOMPARE(message.kind, ScriptedPrompts::Shown::Kind::Message);
    QCOMPARE(message.title, QStringLiteral(" Error Print"));
    QCOMPARE(message.text, QStringLiteral("Kies een etiketnummer\r\nvan 1 t/m 21."));
    QCOMPARE(message.icon, PromptIcon::Error);
    QVERIFY(job.dev.journal().empty());
    QVERIFY(job.dev.pages().empty());
    QCOMPARE(QPoint(job.state.PosX, job.state.PosY), QPoint(540, 15960));
}

void LabelEntryTest::priceJob_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<bool>("prints");

    QTest::newRow("default accepted") << std::optional<QString>(QStringLiteral("€ 0.80")) << true;
    QTest::newRow("exactly 10, spaces kept")
        << std::optional<QString>(QStringLiteral(" € 12,50  ")) << true;
    QTest::newRow("emptied") << std::optional<QString>(QString()) << false;
    QTest::newRow("cancelled") << std::optional<QString>() << false;
}

void LabelEntryTest::priceJob()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(bool, prints);

    ScriptedPrompts prompts;
    prompts.queueInput(answer);
    Job job(13);
    job.run();

    QCOMPARE(prompts.shown().size(), size_t(1));  // the prompt; never a message
    const auto &prompt = prompts.shown()[0];
    QCOMPARE(prompt.kind, ScriptedPrompts::Shown::Kind::Input);
    QCOMPARE(prompt.text,
             QStringLiteral("Geef de prijs op die moet worden afgedrukt, maximaal 10 tekens"));
    QCOMPARE(prompt.title, QStringLiteral(" Prijsopgave"));
    QCOMPARE(prompt.defaultText, QStringLiteral("€ 0.80"));
    QCOMPARE(prompt.maxLength, 10);

    const auto texts = job.texts();
    if (!prints) {
        QVERIFY(job.dev.journal().empty());
        QVERIFY(job.dev.pages().empty());
        return;
    }
    QCOMPARE(texts.size(), size_t(65));
    for (const DrawOp &op : texts)
        QCOMPARE(op.text, *answer);
    QCOMPARE(job.dev.pages().size(), size_t(1));
}

// The real input box: its field refuses an eleventh character, and what it
// holds is what prints.
void LabelEntryTest::priceFieldHoldsTenCharacters()
{
    QInputDialog dialog;
    setUpInputDialog(dialog, QStringLiteral("Prijs"), QStringLiteral(" Prijsopgave"),
                     QStringLiteral("€ 0.80"), 10);
    auto *edit = dialog.findChild<QLineEdit *>();
    QVERIFY(edit);
    QCOMPARE(edit->maxLength(), 10);
    QCOMPARE(dialog.textValue(), QStringLiteral("€ 0.80"));
    edit->clear();
    edit->insert(QStringLiteral("€"));
    QTest::keyClicks(edit, QStringLiteral(" 123456,78"));
    QCOMPARE(dialog.textValue(), QStringLiteral("€ 123456,7"));

    // Eleven typed, ten kept: the job prints the ten.
    ScriptedPrompts prompts;
    prompts.queueInput(QStringLiteral("€ 123456,78"));
    Job job(13);
    job.run();
    const auto texts = job.texts();
    QCOMPARE(texts.size(), size_t(65));
    QCOMPARE(texts[0].text, QStringLiteral("€ 123456,7"));
}

QTEST_MAIN(LabelEntryTest)
#include "tst_labelentry.moc"
