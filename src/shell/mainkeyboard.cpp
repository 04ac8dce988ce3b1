// The main window at the keyboard: tab order, names for screen readers, the
// option keys, the miniature's menu from the keyboard, and the focus going
// back to the option choice whenever a dialog or message box closes.
#include "shell/mainwindow.h"

#include "widgets/focusmark.h"
#include "widgets/imagebutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

namespace vello {
namespace {

// Page Up and Page Down walk the options in fives; a click in the bar's
// groove still moves one.
constexpr int kOptionsPerPage = 5;

class MainKeyboard final : public QObject {
public:
    MainKeyboard(QWidget *window, QScrollBar *choice, QWidget *miniature)
        : QObject(window), window_(window), choice_(choice), miniature_(miniature)
    {
        // Dialogs, message boxes and key presses of every window pass here.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(watched, static_cast<QKeyEvent *>(event));
        case QEvent::ContextMenu:
            // The platform turns the Menu key into a context menu for the
            // focused control as well; the key press that follows opens the
            // miniature's menu, once.
            return !openingMenu_ && inWindow(watched)
                && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
        case QEvent::Hide:
            // A dialog or message box closing: modal while it ran, or a
            // dialog shown without a loop of its own.
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget != window_
                && widget->isWindow() && (widget->isModal() || qobject_cast<QDialog *>(widget)))
                dialogClosed();
            return false;
        default:
            return false;
        }
    }

private:
    bool inWindow(QObject *object) const
    {
        auto *widget = qobject_cast<QWidget *>(object);
        return widget && widget->window() == window_;
    }

    bool keyPress(QObject *watched, QKeyEvent *key)
    {
        if (!inWindow(watched))
            return false;
        const bool menuKeys = key->key() == Qt::Key_Menu
            || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (menuKeys) {
            openMiniatureMenu();
            return true;
        }
        if (watched == choice_ && key->modifiers() == Qt::NoModifier
            && (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
            const int step = key->key() == Qt::Key_PageDown ? kOptionsPerPage : -kOptionsPerPage;
            choice_->setValue(choice_->value() + step);
            return true;
        }
        return false;
    }

    void openMiniatureMenu()
    {
        // Opened as a right click on the miniature opens it, so every entry
        // of its menu is there; placed in its middle.
        const QPoint at = miniature_->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, miniature_->mapToGlobal(at));
        openingMenu_ = true;
        QCoreApplication::sendEvent(miniature_, &menu);
        openingMenu_ = false;
    }

    void dialogClosed()
    {
        // Back to the first step. Once more when the event loop runs again,
        // since the window system may give the window its old focus back as
        // it becomes active.
        const auto refocus = [this] {
            if (window_->isVisible() && !QApplication::activeModalWidget()
                && !QApplication::activePopupWidget())
                choice_->setFocus(Qt::OtherFocusReason);
        };
        refocus();
        QTimer::singleShot(0, this, refocus);
    }

    QWidget *window_;
    QScrollBar *choice_;
    QWidget *miniature_;
    bool openingMenu_ = false;
};

} // namespace

void Main::setUpKeyboard()
{
    // Tab follows the four steps: the option and its extra input, the
    // picture, the printer, OK; then the other buttons and Exit.
    const QList<QWidget *> order{KeuzeScroll, EtiketCombo, BeginCombo, MaandCombo, JaarCombo, HexDec,
                                 A4,          OpenKnop,    GrijsKnop,  Voorbeeld, Command1,
                                 OkKnop,      LabelKnop,   CijferKnop, Command5,  ExitKnop};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    KeuzeScroll->setFocus();
    showFocusMark(KeuzeScroll);

    // What a screen reader says for controls that show a picture or a
    // number rather than a word.
    KeuzeScroll->setAccessibleName(QStringLiteral("Printoptie"));
    EtiketCombo->setAccessibleName(QStringLiteral("Etiket"));
    MaandCombo->setAccessibleName(QStringLiteral("Maand"));
    JaarCombo->setAccessibleName(QStringLiteral("Jaar"));
    A4->setAccessibleName(QStringLiteral("Paginavoorbeeld"));
    A4->setAccessibleDescription(
        QStringLiteral("Klik: voettekst van de kalender aan of uit; menu: afdrukvoorbeeld, PDF"));
    OpenKnop->setAccessibleName(QStringLiteral("Open"));
    GrijsKnop->setAccessibleName(QStringLiteral("Grijs"));
    CijferKnop->setAccessibleName(QStringLiteral("Cijfer-kaart"));
    LabelKnop->setAccessibleName(QStringLiteral("CD-labels"));
    OkKnop->setAccessibleName(QStringLiteral("OK"));
    ExitKnop->setAccessibleName(QStringLiteral("Exit"));

    new MainKeyboard(this, KeuzeScroll, A4);

    const auto shortcut = [this](QKeyCombination keys, void (Main::*handler)()) {
        auto *sc = new QShortcut(QKeySequence(keys), this);
        connect(sc, &QShortcut::activated, this, handler);
    };
    shortcut(Qt::CTRL | Qt::Key_O, &Main::OpenKnop_Click);
    shortcut(Qt::CTRL | Qt::Key_P, &Main::OkKnop_Click);
    shortcut(Qt::CTRL | Qt::Key_Q, &Main::ExitKnop_Click);
}

} // namespace vello
