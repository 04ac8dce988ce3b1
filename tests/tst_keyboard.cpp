// Every window by keyboard alone: each control that takes focus is on the tab
// chain once, in reading order, shows that it has the focus, and tells a
// screen reader its name. And the main window's own keys.
#include "designers/adresform.h"
#include "designers/cijferkaart.h"
#include "designers/labelform.h"
#include "designers/printerkalibratie.h"
#include "designers/puzzel.h"
#include "designers/zegelform.h"
#include "layouts/labels/sealsheet.h"
#include "output/pagedevice.h"
#include "pictures/testpicture.h"
#include "shell/loadform.h"
#include "shell/mainwindow.h"
#include "shell/printpreview.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

using namespace vello;
using namespace vello::test;

namespace {

bool activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// Controls a user can reach with Tab: shown, enabled, taking focus by Tab,
// and not a part of another such control (a combo box's own field, a
// scroll area's viewport).
QList<QWidget *> tabControls(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || !w->isEnabled()
            || w->focusProxy())
            continue;
        bool part = false;
        for (QWidget *up = w->parentWidget(); up && up != window; up = up->parentWidget())
            if (up->focusPolicy() & Qt::TabFocus)
                part = true;
        if (!part)
            controls << w;
    }
    return controls;
}

// Tab key press on whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlOnTheTabChain_data();
    void everyControlOnTheTabChain();
    void horizontalBarsFollowTheArrows_data();
    void horizontalBarsFollowTheArrows();
    void pageKeysWalkFiveOptions_data();
    void pageKeysWalkFiveOptions();
    void menuKeysOpenTheMiniaturesMenu_data();
    void menuKeysOpenTheMiniaturesMenu();
    void focusBackOnTheChoiceAfterTheBrowser();
    void focusBackOnTheChoiceAfterAMessageBox();

private:
    using Make = std::function<std::unique_ptr<QWidget>()>;
    struct Window {
        Make make;
        QStringList order;  // objectNames in the order Tab visits them
    };
    std::map<QString, Window> windows_;
    PageDevice device_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<Main> main_;
    std::array<QString, 5> lines_;
    SealSettings seals_;
    bool sealsOk_ = false;
};

void KeyboardTest::initTestCase()
{
    useJournalledImages(device_);
    prompts_ = std::make_unique<ScriptedPrompts>();
    const QString dir = makeTempDir(QStringLiteral("keyboard"));
    main_ = std::make_unique<Main>(MainOptions{dir, dir, &device_});
    const QString mainDir = makeTempDir(QStringLiteral("keyboard-main"));
    const auto loadform = [this](int option) {
        return [this, option]() -> std::unique_ptr<QWidget> {
            main_->state().optie = option;
            return std::make_unique<Loadform>(*main_);
        };
    };
    windows_ = {
        {"Main",
         {[this, mainDir] { return std::make_unique<Main>(MainOptions{mainDir, mainDir, &device_}); },
          {"KeuzeScroll", "A4", "OpenKnop", "GrijsKnop", "Voorbeeld", "Command1", "OkKnop",
           "LabelKnop", "CijferKnop", "Command5", "ExitKnop"}}},
        {"AdresForm",
         {[this] { return std::make_unique<AdresForm>(lines_); },
          {"Text1_1", "Text1_2", "Text1_3", "Text1_4", "Text1_5", "OkKnop", "ExitKnop"}}},
        {"AdresForm, addresses from a file",
         {[this] { return std::make_unique<AdresForm>(lines_, nullptr, true); },
          {"Text1_1", "Text1_2", "Text1_3", "Text1_4", "Text1_5", "OkKnop", "ExitKnop",
           "BestandKnop"}}},
        {"Zegelform",
         {[this] { return std::make_unique<Zegelform>(seals_, sealsOk_); },
          {"TitelScroll", "WaardeScroll", "TitelText", "WaardeText", "CancelKnop", "OkKnop"}}},
        {"Loadform, file mode", {loadform(15), {"Drive1", "Dir1", "File1", "ExitKnop", "PadTekst"}}},
        {"Loadform, directory mode",
         {loadform(28), {"Drive1", "Dir1", "File1", "OkKnop", "ExitKnop", "PadTekst"}}},
        {"Labelform",
         {[] { return std::make_unique<Labelform>(); }, {"CDscroll", "OkKnop", "ExitKnop"}}},
        {"Puzzel",
         {[this] { return std::make_unique<Puzzel>(device_); },
          {"Picture1", "Vscroll", "HScroll", "OkKnop", "ExitKnop"}}},
        {"CijferKaart",
         {[] { return std::make_unique<CijferKaart>(testPicture()); },
          {"Cijfer", "Text1", "Rood", "Groen", "Blauw", "Rand", "GetalKnop", "OkKnop",
           "ExitKnop"}}},
        {"PrinterKalibratie",
         {[this] { return std::make_unique<PrinterKalibratie>(device_); },
          {"AfdrukKnop", "HorizontaalVeld", "VerticaalVeld", "OkKnop", "AnnuleerKnop"}}},
        {"Afdrukvoorbeeld",
         {[] {
              std::vector<QImage> pages(2, QImage(60, 80, QImage::Format_RGB32));
              for (QImage &page : pages)
                  page.fill(Qt::white);
              return std::make_unique<PrintPreviewWindow>(pages, 72);
          },
          {"KleinerKnop", "ZoomCombo", "GroterKnop", "AfdrukKnop", "SluitKnop", "Pagina"}}},
    };
}

void KeyboardTest::everyControlOnTheTabChain_data()
{
    QTest::addColumn<QString>("window");
    for (const auto &[name, window] : windows_)
        QTest::newRow(qPrintable(name)) << name;
}

void KeyboardTest::everyControlOnTheTabChain()
{
    QFETCH(QString, window);
    const Window &table = windows_.at(window);
    const std::unique_ptr<QWidget> w = table.make();
    QVERIFY(activate(w.get()));
    const QStringList &order = table.order;

    // Every control a user can reach is in the table, once.
    QStringList reachable;
    for (QWidget *control : tabControls(w.get()))
        reachable << control->objectName();
    reachable.sort();
    QStringList expected = order;
    expected.sort();
    QCOMPARE(reachable, expected);

    std::map<QString, QImage> unfocused;
    for (const QString &name : order) {
        auto *control = w->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        if (control->hasFocus())
            w->findChild<QWidget *>(order.value(name == order.first() ? 1 : 0))
                ->setFocus(Qt::TabFocusReason);
        unfocused[name] = control->grab().toImage();

        // A screen reader names it and knows what kind of control it is.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(accessible, qPrintable(name));
        QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(name));
        // A plain widget is a "client"; Qt gives a scrolled area that role too.
        QVERIFY2(accessible->role() != QAccessible::NoRole
                     && (accessible->role() != QAccessible::Client
                         || qobject_cast<QAbstractScrollArea *>(control)),
                 qPrintable(name));
    }

    // Tab walks the table in order and comes round to the first again; each
    // control shows it has the focus.
    w->findChild<QWidget *>(order.last())->setFocus(Qt::TabFocusReason);
    for (const QString &name : order) {
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), name);
        QVERIFY2(QApplication::focusWidget()->grab().toImage() != unfocused[name],
                 qPrintable(name + QStringLiteral(" shows no focus")));
    }
    // Shift+Tab walks back the same way.
    for (qsizetype i = order.size() - 2; i >= -1; --i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), order.value(i < 0 ? order.size() - 1 : i));
    }
}

void KeyboardTest::horizontalBarsFollowTheArrows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("bar");
    QTest::newRow("seal title grey") << "Zegelform" << "TitelScroll";
    QTest::newRow("seal value grey") << "Zegelform" << "WaardeScroll";
    QTest::newRow("puzzle columns") << "Puzzel" << "HScroll";
}

void KeyboardTest::horizontalBarsFollowTheArrows()
{
    QFETCH(QString, window);
    QFETCH(QString, bar);
    const std::unique_ptr<QWidget> w = windows_.at(window).make();
    auto *scroll = w->findChild<QScrollBar *>(bar);
    QVERIFY(scroll);
    const int middle = (scroll->minimum() + scroll->maximum()) / 2;
    // Right and Up move the thumb right, Left and Down move it left.
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_Right, 1}, {Qt::Key_Up, 1}, {Qt::Key_Left, -1}, {Qt::Key_Down, -1}};
    for (const auto &[key, direction] : keys) {
        scroll->setValue(middle);
        QTest::keyClick(scroll, key);
        QCOMPARE(scroll->value(), middle + direction * scroll->singleStep());
    }
}

void KeyboardTest::pageKeysWalkFiveOptions_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("down from 0") << 0 << int(Qt::Key_PageDown) << 5;
    QTest::newRow("down from 2") << 2 << int(Qt::Key_PageDown) << 7;
    QTest::newRow("down stops at 49") << 47 << int(Qt::Key_PageDown) << 49;
    QTest::newRow("up from 49") << 49 << int(Qt::Key_PageUp) << 44;
    QTest::newRow("up stops at 0") << 3 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("arrow still one") << 10 << int(Qt::Key_Down) << 11;
}

void KeyboardTest::pageKeysWalkFiveOptions()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    QVERIFY(activate(main_.get()));
    auto *choice = main_->findChild<QScrollBar *>(QStringLiteral("KeuzeScroll"));
    choice->setValue(from);
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key(key));
    QCOMPARE(choice->value(), to);
    QCOMPARE(main_->state().optie, to);
    // A click in the bar's groove still moves one option.
    QCOMPARE(choice->pageStep(), 1);
}

void KeyboardTest::menuKeysOpenTheMiniaturesMenu_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("menu key on the choice") << "KeuzeScroll" << int(Qt::Key_Menu) << 0;
    QTest::newRow("shift+F10 on the choice") << "KeuzeScroll" << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("menu key on OK") << "OkKnop" << int(Qt::Key_Menu) << 0;
    QTest::newRow("shift+F10 on the miniature") << "A4" << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void KeyboardTest::menuKeysOpenTheMiniaturesMenu()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QVERIFY(activate(main_.get()));
    main_->findChild<QWidget *>(focus)->setFocus();
    QStringList entries;
    QPoint shownAt;
    // The menu runs its own loop; read it and close it from inside.
    QTimer::singleShot(0, this, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                entries << action->text();
            shownAt = menu->pos();
            menu->close();
        }
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(entries.contains(QStringLiteral("Afdrukvoorbeeld...")));
    QVERIFY(entries.contains(QStringLiteral("Opslaan als PDF...")));
    // It opens over the miniature, wherever the focus was.
    auto *a4 = main_->findChild<QWidget *>(QStringLiteral("A4"));
    QVERIFY(QRect(a4->mapToGlobal(QPoint(0, 0)), a4->size()).contains(shownAt));

    // The platform's own keyboard menu for the focused control is not shown
    // beside it (the Menu key gives both a menu request and a key press).
    bool other = false;
    QTimer::singleShot(0, this, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            other = true;
            popup->close();
        }
    });
    QWidget *focused = main_->findChild<QWidget *>(focus);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                              focused->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(focused, &request);
    QCoreApplication::processEvents();
    QVERIFY(!other);
}

void KeyboardTest::focusBackOnTheChoiceAfterTheBrowser()
{
    QVERIFY(activate(main_.get()));
    main_->state().optie = 15;
    auto *open = main_->findChild<QWidget *>(QStringLiteral("OpenKnop"));
    open->setFocus(Qt::TabFocusReason);
    bool shown = false;
    prompts_->queueDialog([&](QDialog &dialog) {
        shown = dialog.objectName() == QLatin1String("Loadform");
        dialog.findChild<QWidget *>(QStringLiteral("File1"))->setFocus();
    });
    QTest::keyClick(open, Qt::Key_Space);
    QVERIFY(shown);
    QTRY_COMPARE(focusName(), QStringLiteral("KeuzeScroll"));
}

void KeyboardTest::focusBackOnTheChoiceAfterAMessageBox()
{
    QVERIFY(activate(main_.get()));
    auto *cijfer = main_->findChild<QWidget *>(QStringLiteral("CijferKnop"));
    cijfer->setFocus(Qt::TabFocusReason);
    // A message box over the window, answered (hidden) as the user's OK does.
    QMessageBox box(QMessageBox::Critical, QStringLiteral(" Error Print"),
                    QStringLiteral("Eerst een Picture, Foto"), QMessageBox::Ok, main_.get());
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.hide();
    // The window system gives the window the keyboard back; its focus is on
    // the choice by then.
    auto *choice = main_->findChild<QWidget *>(QStringLiteral("KeuzeScroll"));
    QTRY_COMPARE(main_->focusWidget(), choice);
    QVERIFY(activate(main_.get()));
    QCOMPARE(focusName(), QStringLiteral("KeuzeScroll"));

    // A message box over another dialog leaves the main window as it is
    // until that dialog closes too.
    cijfer->setFocus(Qt::TabFocusReason);
    Labelform chooser(main_.get());
    chooser.setWindowModality(Qt::ApplicationModal);
    QVERIFY(activate(&chooser));
    QMessageBox inner(QMessageBox::Information, QStringLiteral(" Vellomat"), QStringLiteral("x"),
                      QMessageBox::Ok, &chooser);
    inner.setWindowModality(Qt::ApplicationModal);
    inner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&inner));
    inner.hide();
    QTest::qWait(20);
    QCOMPARE(main_->focusWidget(), cijfer);
    chooser.hide();
    QTRY_COMPARE(main_->focusWidget(), choice);
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
