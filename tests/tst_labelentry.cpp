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

#include <QFileDialog>
#include <QGroupBox>
#include <QMimeData>
#include <QPushButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// kGrey is the base colour of a field not typed in, and the background of the job's bar surface.
// kChanged marks only the field typed in last, as countersAndColours checks.
const QColor kGrey(224, 224, 224);
const QColor kChanged(255, 255, 224);

// Finds field k (1 to 5) by its object name. It gives null if the dialog is not an address form,
// and callers dereference it directly.
QLineEdit *field(QDialog &dialog, int k)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("Text1_%1").arg(k));
}

// Reads the character counter beside field k; it dereferences the label unchecked.
QString counter(QDialog &dialog, int k)
{
    return dialog.findChild<QLabel *>(QStringLiteral("Label2_%1").arg(k))->text();
}

QColor fieldColor(QDialog &dialog, int k)
{
    return field(dialog, k)->palette().color(QPalette::Base);
}

// A failing QVERIFY here returns from this helper only: the failure is recorded, but the calling
// test goes on.
void click(QDialog &dialog, const char *button)
{
    auto *knop = dialog.findChild<ImageButton *>(QString::fromLatin1(button));
    QVERIFY(knop);
    QTest::mouseClick(knop, Qt::LeftButton);
}

// The five fields' placeholder hints, in field order. unknownLabelNumberIsRefused also uses them
// as a stored address.
const std::array<QString, 5> kInitialTexts = {
    QStringLiteral("Naam"), QStringLiteral("Adres"), QStringLiteral("Postcode & woonplaats"),
    QStringLiteral("Optie"), QStringLiteral("Optie")};

// One OK press of the main window on the given option, without its animation.
struct Job {
    // The journalling device is set up before the option is set, so every draw of the job is
    // recorded.
    explicit Job(int option)
    {
        useJournalledImages(dev);
        state.optie = option;
    }
    // Inputs are built from dev and state on each run. What the job writes back to state, such as
    // the addresses and PosX/PosY, stays there for checks.
    void run()
    {
        JobInputs inputs{dev, state};
        inputs.etiketTekst = etiketTekst;
        runPrintJob(inputs, nullptr, bar);
    }
    // Only the text draw operations of the journal, in the order they were drawn.
    std::vector<DrawOp> texts() const { return opsOfKind(dev, DrawOp::Kind::Text); }

    PageDevice dev;
    MainState state;
    DrawingSurface bar{QSize(127, 13), kGrey};
    // The label number text for option 11; "1" picks the first label.
    QString etiketTekst = QStringLiteral("1");
};

} // namespace

// Dialog tests build AdresForm directly. Job tests call runPrintJob, and a ScriptedPrompts object
// answers each dialog, input and message in the order they were queued.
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
    void untouchedFieldsPrintEmpty_data();
    void untouchedFieldsPrintEmpty();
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

    // Addresses from a file, option 10.
    void fileAddressesPrintOneToALabel_data();
    void fileAddressesPrintOneToALabel();
    void badFileIsRefused_data();
    void badFileIsRefused();
    void longLinesAreAsked_data();
    void longLinesAreAsked();
};

void LabelEntryTest::windowAndControls()
{
    std::array<QString, 5> lines;
    AdresForm form(lines);
    QCOMPARE(form.objectName(), QStringLiteral("AdresForm"));
    QCOMPARE(form.windowTitle(), QStringLiteral(" Invoer Adresgegevens"));
    // 4290 x 3165 twips is the outer size, the window manager's frame included.
    form.show();
    // 4290/15 = 286 and 3165/15 = 211 pixels. QTRY waits because the frame size is known only once
    // the window manager has mapped the window.
    QTRY_COMPARE(form.frameGeometry().size(), QSize(4290 / 15, 3165 / 15));

    // Field tops in twips; divided by 15 they give 22, 44, 66, 88 and 110 pixels.
    const int tops[] = {330, 660, 990, 1320, 1650};
    for (int k = 1; k <= 5; ++k) {
        QLineEdit *edit = field(form, k);
        QVERIFY(edit);
        QCOMPARE(edit->parentWidget(), &form);
        QCOMPARE(edit->geometry(), QRect(22, tops[k - 1] / 15, 193, 21));
        // The starting texts are hints in the empty field, never text.
        QCOMPARE(edit->text(), QString());
        QCOMPARE(edit->placeholderText(), kInitialTexts[size_t(k - 1)]);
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
    // Only rgb() is compared, so a difference in alpha alone does not fail.
    QCOMPARE(label2->palette().color(QPalette::WindowText).rgb(), QColor(64, 64, 64).rgb());
    // Option 11 prints one label: no file to read.
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("BestandKnop")));
}

void LabelEntryTest::countersAndColours()
{
    std::array<QString, 5> lines;
    AdresForm form(lines);
    // The hints are not counted: only what is typed.
    for (int k = 1; k <= 5; ++k) {
        // Every counter starts at "0" because the hints are placeholders, not text.
        QCOMPARE(counter(form, k), QStringLiteral("0"));
        QCOMPARE(fieldColor(form, k).rgb(), kGrey.rgb());
    }

    QTest::keyClicks(field(form, 2), QStringLiteral("weg 7"));
    const char *const afterFirst[] = {"0", "5", "0", "0", "0"};
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(counter(form, k), QString::fromLatin1(afterFirst[k - 1]));
        // Five characters typed into field 2 give it the counter 5 and the changed colour; the
        // others stay grey.
        QCOMPARE(fieldColor(form, k).rgb(), (k == 2 ? kChanged : kGrey).rgb());
    }

    QTest::keyClicks(field(form, 4), QStringLiteral("Nederland"));
    const char *const afterSecond[] = {"0", "5", "0", "9", "0"};
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(counter(form, k), QString::fromLatin1(afterSecond[k - 1]));
        // After typing into field 4, field 2 goes back to grey but keeps its count of 5.
        QCOMPARE(fieldColor(form, k).rgb(), (k == 4 ? kChanged : kGrey).rgb());
    }
}

void LabelEntryTest::fieldsHoldThirtyCharacters()
{
    std::array<QString, 5> lines;
    AdresForm form(lines);
    field(form, 1)->clear();
    // 35 characters are typed and maxLength keeps 30, so the counter shows two digits.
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
    // The spaces round the name must reach lines[0]: OK copies the text without trimming.
    field(form, 1)->setText(QStringLiteral("  P. de Vries  "));
    field(form, 5)->clear();
    click(form, "OkKnop");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(lines[0], QStringLiteral("  P. de Vries  "));
    QCOMPARE(lines[1], QString());  // untouched: its hint is not copied
    QCOMPARE(lines[4], QString());
}

void LabelEntryTest::okButtonAnimates()
{
    std::array<QString, 5> lines;
    AdresForm form(lines);
    auto *ok = form.findChild<ImageButton *>(QStringLiteral("OkKnop"));
    const QPoint rest = ok->pos();
    QPoint duringPress;
    // The timer fires 100 ms in, while the button's press is still running inside click(). It
    // catches the pressed position, which must be one pixel down and right of rest.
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
    // Exit empties lines[0] only. The other four keep their old values, and field 2's typed text
    // is not copied.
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
    // close() returns true when nothing vetoed it. The lines stay as before because only OK copies
    // the fields.
    QVERIFY(form.close());
    QCOMPARE(lines, before);
}

void LabelEntryTest::everyShowingStartsAfresh()
{
    ScriptedPrompts prompts;
    std::array<QString, 5> lines;
    // Two scripts are queued, one for each showing, and are used in turn. The first types a name
    // and presses OK.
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
    showAdresForm(lines, nullptr, nullptr);
    QCOMPARE(lines[0], QStringLiteral("Eerste keer"));
    showAdresForm(lines, nullptr, nullptr);
    // The second showing's fields are all empty though lines[0] holds "Eerste keer", so the dialog
    // does not load the stored lines.
    QCOMPARE(seen, (std::array<QString, 5>()));
    QCOMPARE(firstCounter, QStringLiteral("0"));
    QCOMPARE(prompts.shown().size(), size_t(2));
    QCOMPARE(prompts.shown()[0].title, QStringLiteral(" Invoer Adresgegevens"));
}

void LabelEntryTest::untouchedFieldsPrintEmpty_data()
{
    QTest::addColumn<QStringList>("typed"); // per field; empty: left untouched
    QTest::addColumn<bool>("prints");

    QTest::newRow("three of five")
        << QStringList{"Jansen", "Dorpsstraat 1", "1234 AB  Ergens", "", ""} << true;
    QTest::newRow("name only") << QStringList{"Jansen", "", "", "", ""} << true;
    QTest::newRow("all five")
        << QStringList{"Jansen", "Dorpsstraat 1", "1234 AB  Ergens", "Nederland", "t.a.v. Piet"}
        << true;
    // Only the hints: an empty name prints nothing, as an emptied one does.
    QTest::newRow("nothing typed") << QStringList{"", "", "", "", ""} << false;
}

void LabelEntryTest::untouchedFieldsPrintEmpty()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, prints);

    ScriptedPrompts prompts;
    prompts.queueDialog([typed](QDialog &dialog) {
        for (int k = 1; k <= 5; ++k)
            QTest::keyClicks(field(dialog, k), typed[k - 1]);
        click(dialog, "OkKnop");
    });
    Job job(10);  // no picture loaded: none is needed
    job.run();

    QVERIFY(prompts.messages().empty());
    if (!prints) {
        QVERIFY(job.dev.pages().empty());
        return;
    }
    // Each label holds the typed lines at their own places; an empty line
    // draws nothing and no hint is printed.
    std::vector<std::pair<QString, int>> label;
    // Field k's line is expected at y = 840 + 345·k on the first label, e.g. field 3 (k = 2) at
    // 1530. Empty fields draw nothing, but the other lines keep their own heights.
    for (int k = 0; k < 5; ++k)
        if (!typed[k].isEmpty())
            label.push_back({typed[k], 840 + 345 * k});
    const auto texts = job.texts();
    // Each of the 21 labels draws every non-empty line; three typed lines give 63 text operations.
    QCOMPARE(texts.size(), size_t(21) * label.size());
    for (size_t i = 0; i < texts.size(); ++i)
        QCOMPARE(texts[i].text, label[i % label.size()].first);
    for (size_t k = 0; k < label.size(); ++k)
        QCOMPARE(int(texts[k].y1), label[k].second);
    QCOMPARE(job.state.adresRegels[1], typed[1]);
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
    // "close" is the window's own close without a button. The option 11 rows do not use it.
    prompts.queueDialog([how](QDialog &dialog) {
        if (how == QLatin1String("exit")) {
            click(dialog, "ExitKnop");
        } else if (how == QLatin1String("empty")) {
            field(dialog, 1)->clear();
            click(dialog, "OkKnop");
        } else if (how == QLatin1String("escape")) {
            field(dialog, 1)->setText(QStringLiteral("Nieuw"));
            // Escape is pressed after the name was changed, so this also checks that a changed
            // field does not turn Escape into a print.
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
        // Return in a field acts as OK: the name is copied and the job prints it.
        QTest::keyClick(name, Qt::Key_Return);
    });
    Job job(10);
    job.run();
    QCOMPARE(prompts.shown().size(), size_t(1));
    QCOMPARE(job.state.adresRegels[0], QStringLiteral("Jansen"));
    QCOMPARE(job.texts().size(), size_t(21));  // the other fields are empty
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
    // Seven Tab presses pass fields 2 to 5 and both buttons, then wrap round to field 1.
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

    // Label 1's top-left corner is (510, 840) in twips and label 21's is (8010, 13800).
    QTest::newRow("1") << QStringLiteral("1") << QPoint(510, 840);
    QTest::newRow("21") << QStringLiteral("21") << QPoint(8010, 13800);
}

void LabelEntryTest::oneLabelJob()
{
    QFETCH(QString, label);
    QFETCH(QPoint, corner);

    ScriptedPrompts prompts;
    const std::array<QString, 5> printed = {QStringLiteral("Jansen"), QStringLiteral("Laan 1"),
                                            QStringLiteral("1234 AB  Ergens"), QStringLiteral("NL"),
                                            QStringLiteral("t.a.v. Piet")};
    prompts.queueDialog([&printed](QDialog &dialog) {
        for (int k = 1; k <= 5; ++k)
            QTest::keyClicks(field(dialog, k), printed[size_t(k - 1)]);
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("BestandKnop")));
        click(dialog, "OkKnop");
    });
    Job job(11);
    job.etiketTekst = label;
    job.run();

    QVERIFY(prompts.messages().empty());
    const auto texts = job.texts();
    // The other 20 labels stay blank: five lines and the end of the document.
    QCOMPARE(texts.size(), size_t(5));
    // Six operations in all, five texts and EndDoc, so nothing else is drawn on the sheet.
    QCOMPARE(job.dev.journal().size(), size_t(6));
    QCOMPARE(job.dev.journal().back().kind, DrawOp::Kind::EndDoc);
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(texts[size_t(k)].text, printed[size_t(k)]);
        QCOMPARE(QPoint(int(texts[size_t(k)].x1), int(texts[size_t(k)].y1)),
                 corner + QPoint(0, 345 * k));
    }
    // The job leaves PosX/PosY at the chosen label's corner.
    QCOMPARE(QPoint(job.state.PosX, job.state.PosY), corner);
}

void LabelEntryTest::unknownLabelNumberIsRefused_data()
{
    QTest::addColumn<QString>("label");
    // A number above 21, zero, an empty text and a word are all refused the same way.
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
    // Position preset so the test can show a refused job leaves it unchanged.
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

    // An empty optional means the prompt was cancelled; any string is what was entered.
    QTest::newRow("default accepted") << std::optional<QString>(QStringLiteral("€ 0.80")) << true;
    // Space, €, space, "12,50" and two spaces: exactly the 10 allowed, printed with the spaces.
    QTest::newRow("exactly 10, spaces kept")
        << std::optional<QString>(QStringLiteral(" € 12,50  ")) << true;
    // An emptied answer prints nothing, just as Cancel does.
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
    // The price sheet draws the answer 65 times, each copy unchanged.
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
    // "€" plus the ten typed characters makes eleven. The field keeps ten, so the final "8" is
    // lost.
    edit->insert(QStringLiteral("€"));
    QTest::keyClicks(edit, QStringLiteral(" 123456,78"));
    QCOMPARE(dialog.textValue(), QStringLiteral("€ 123456,7"));

    // Eleven typed, ten kept: the job prints the ten.
    ScriptedPrompts prompts;
    // The scripted answer has eleven characters, yet the 65 copies print only the first ten.
    prompts.queueInput(QStringLiteral("€ 123456,78"));
    Job job(13);
    job.run();
    const auto texts = job.texts();
    QCOMPARE(texts.size(), size_t(65));
    QCOMPARE(texts[0].text, QStringLiteral("€ 123456,7"));
}

namespace {

// Writes into a fresh temporary directory. It returns an empty path if the file cannot be opened
// or not all bytes are written.
QString writeAddressFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(makeTempDir(QStringLiteral("adressen"))).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

AdresForm &form(QDialog &dialog)
{
    // The cast holds because the first dialog that option 10 shows is the address form.
    return static_cast<AdresForm &>(dialog);
}

// Reads the file into the dialog the way the user chose.
void readInto(QDialog &dialog, const QString &path, const QString &how, ScriptedPrompts &scripted)
{
    // "button" goes through the real file dialog, "drop" sends drag events, and anything else
    // calls readAddresses directly.
    if (how == QLatin1String("button")) {
        // The file dialog, answered as the user would.
        scripted.queueDialog([path](QDialog &chooser) {
            auto &files = static_cast<QFileDialog &>(chooser);
            QCOMPARE(files.fileMode(), QFileDialog::ExistingFile);
            files.selectFile(path);
            chooser.accept();  // QFileDialog's own: takes the selected file
        });
        auto *knop = dialog.findChild<QPushButton *>(QStringLiteral("BestandKnop"));
        QVERIFY(knop);
        QTest::mouseClick(knop, Qt::LeftButton);
    } else if (how == QLatin1String("drop")) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        // The drop is sent only once the enter event was accepted, as a real drag would need.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &drop);
    } else {
        form(dialog).readAddresses(path);
    }
}

QString status(QDialog &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("AantalLabel"))->text();
}

} // namespace

void LabelEntryTest::fileAddressesPrintOneToALabel_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read") << QStringLiteral("read");
    QTest::newRow("Adressen uit bestand...") << QStringLiteral("button");
    QTest::newRow("dropped on the dialog") << QStringLiteral("drop");
}

void LabelEntryTest::fileAddressesPrintOneToALabel()
{
    QFETCH(QString, how);
    // Semicolon-separated with a header row and CRLF line ends; the three rows after the header
    // are the addresses.
    const QString path = writeAddressFile(
        QStringLiteral("kerst.csv"),
        "Naam;Adres;Postcode;Plaats\r\nJan;Laan 1;1111 AA;Ede\r\nPiet;Weg 2;2222 BB;Oss\r\n"
        "Kees;Pad 3;3333 CC;Epe\r\n");
    QVERIFY(!path.isEmpty());

    ScriptedPrompts prompts;
    QString before, after;
    bool fieldsEnabled = true;
    prompts.queueDialog([&](QDialog &dialog) {
        QTest::keyClicks(field(dialog, 1), QStringLiteral("Getypt"));
        before = status(dialog);
        readInto(dialog, path, how, prompts);
        after = status(dialog);
        fieldsEnabled = field(dialog, 1)->isEnabled();
        click(dialog, "OkKnop");
    });
    Job job(10);
    job.run();

    QVERIFY(prompts.messages().empty());
    QCOMPARE(before, QStringLiteral("of sleep het bestand hierheen"));
    QCOMPARE(after, QStringLiteral("3 adressen gelezen uit kerst.csv"));
    QVERIFY(!fieldsEnabled);  // the file's addresses print, not the typed one
    QCOMPARE(job.state.adresLijst.size(), size_t(3));
    QStringList printed;
    for (const DrawOp &op : job.texts())
        printed << op.text;
    // Postcode and town are joined with two spaces into one line, e.g. "1111 AA" and "Ede" give
    // "1111 AA  Ede". Each address is three lines on its own label, in file order.
    QCOMPARE(printed, QStringList({"Jan", "Laan 1", "1111 AA  Ede", "Piet", "Weg 2", "2222 BB  Oss",
                                   "Kees", "Pad 3", "3333 CC  Epe"}));
    QCOMPARE(job.dev.pages().size(), size_t(1));
}

void LabelEntryTest::badFileIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // Bytes that are not text under a .csv name.
    QTest::newRow("not text") << QStringLiteral("foto.csv") << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11)
                              << QStringLiteral("Het bestand \"foto.csv\" is geen tekstbestand.\r\n"
                                                "Kies een CSV-bestand (uit een spreadsheet) of een\r\n"
                                                "vCard-bestand (.vcf) met adressen.");
    // Only a header and a blank line: no address rows.
    QTest::newRow("no address") << QStringLiteral("leeg.csv") << QByteArray("Naam;Adres\n\n")
                                << QStringLiteral("Het bestand \"leeg.csv\" bevat geen adressen.");
    QTest::newRow("unclosed quote")
        << QStringLiteral("kapot.csv") << QByteArray("Naam,Adres\nJan,\"Laan 1\nPiet,Weg 2\n")
        << QStringLiteral("In het bestand \"kapot.csv\" wordt het aanhalingsteken op regel 2\r\n"
                          "nergens gesloten. Er is niets afgedrukt.");
    // An empty name stands for a path that does not exist, so nothing is written.
    QTest::newRow("missing") << QString() << QByteArray()
                             << QStringLiteral("Het bestand \"/bestaat/niet.csv\" bestaat niet.");
}

void LabelEntryTest::badFileIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path =
        name.isEmpty() ? QStringLiteral("/bestaat/niet.csv") : writeAddressFile(name, bytes);

    ScriptedPrompts prompts;
    bool read = true;
    QString after;
    bool fieldsEnabled = false;
    prompts.queueDialog([&](QDialog &dialog) {
        QTest::keyClicks(field(dialog, 1), QStringLiteral("Jansen"));
        // readAddresses returns false for each refused file.
        read = form(dialog).readAddresses(path);
        after = status(dialog);
        fieldsEnabled = field(dialog, 1)->isEnabled();
        // Exit so the job prints nothing and the journal can be checked for no drawing.
        click(dialog, "ExitKnop");
    });
    Job job(10);
    job.run();

    QVERIFY(!read);
    const auto messages = prompts.messages();
    QCOMPARE(messages.size(), size_t(1));
    QCOMPARE(messages[0].title, QStringLiteral(" Error Print"));
    QCOMPARE(messages[0].icon, PromptIcon::Error);
    QCOMPARE(messages[0].text, message);
    // Nothing was taken from the file and the typing stays.
    QCOMPARE(after, QStringLiteral("of sleep het bestand hierheen"));
    QVERIFY(fieldsEnabled);
    QVERIFY(job.dev.journal().empty());
}

void LabelEntryTest::longLinesAreAsked_data()
{
    QTest::addColumn<QStringList>("answers"); // buttons clicked in the question, in turn
    QTest::addColumn<bool>("prints");
    QTest::newRow("print anyway") << QStringList{"Afdrukken"} << true;
    QTest::newRow("cancel, then Exit") << QStringList{"Annuleren"} << false;
    QTest::newRow("cancel, then OK again and print") << QStringList{"Annuleren", "Afdrukken"} << true;
}

void LabelEntryTest::longLinesAreAsked()
{
    QFETCH(QStringList, answers);
    QFETCH(bool, prints);
    const QString path = writeAddressFile(
        QStringLiteral("lang.csv"),
        "Naam,Adres\nJan,Laan 1\nPiet,Een straatnaam van ruim dertig tekens 12\n");

    ScriptedPrompts prompts;
    QStringList questions;
    bool openAfterCancel = false;
    prompts.queueDialog([&](QDialog &dialog) {
        QVERIFY(form(dialog).readAddresses(path));
        for (const QString &answer : answers) {
            // Each OK shows the long-line question, so its answer is queued just before that
            // click. answer is captured by value so each script clicks its own button.
            prompts.queueDialog([&, answer](QDialog &box) {
                questions << static_cast<QMessageBox &>(box).text();
                const auto buttons = box.findChildren<QPushButton *>();
                for (QPushButton *button : buttons)
                    if (button->text() == answer)
                        button->click();
            });
            click(dialog, "OkKnop");
            // After Annuleren the address dialog must still be shown and not accepted, so the user
            // can correct it or press OK again.
            if (answer == QLatin1String("Annuleren"))
                openAfterCancel = dialog.result() == QDialog::Rejected && dialog.isVisible();
        }
        // When the last answer was a cancel, Exit closes the dialog and the job ends with nothing
        // printed.
        if (answers.last() == QLatin1String("Annuleren"))
            click(dialog, "ExitKnop");
    });
    Job job(10);
    job.run();

    QCOMPARE(questions.size(), answers.size());
    QCOMPARE(questions.front(),
             QStringLiteral("1 adres heeft een regel van meer dan 30 tekens,\n"
                            "die buiten het etiket wordt gedrukt:\n\n"
                            "adres 2 (Piet): Een straatnaam van ruim dertig tekens 12\n\n"
                            "Toch afdrukken?"));
    if (answers.contains(QStringLiteral("Annuleren")))
        QVERIFY(openAfterCancel);
    // Two addresses of two lines each give four texts when printing goes ahead, the long line
    // included.
    QCOMPARE(job.texts().size(), size_t(prints ? 2 * 2 : 0));
    QCOMPARE(job.dev.pages().size(), size_t(prints ? 1 : 0));
}

QTEST_MAIN(LabelEntryTest)
#include "tst_labelentry.moc"
