/*
 * Routes every box of the program. prompts() hands out a wrapper that shows the arrow pointer
 * while a box waits, then passes the call to answeringPrompts(). That is the installed replacement
 * or, when none is installed, QtPrompts with Qt's dialogs. Each Qt box is parented by
 * promptParent(), which picks the open modal dialog, else the owner, else the active window.
 */
#include "output/prompts.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

namespace vello {
namespace {

// A QPointer reads null once its widget is destroyed, so promptParent falls through to the active
// window instead of using a dead parent.
QPointer<QWidget> &owner()
{
    static QPointer<QWidget> instance;
    return instance;
}

// Each box runs modally through exec() over the parent promptParent() gives when it opens.
class QtPrompts final : public Prompts {
public:
    void message(const QString &title, const QString &text, PromptIcon icon) override
    {
        QMessageBox box(promptParent());
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
        case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case PromptIcon::Error: box.setIcon(QMessageBox::Critical); break;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }

    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override
    {
        // A limit of 0 means the field takes any length.
        return inputWithLimit(prompt, title, defaultText, 0);
    }

    std::optional<QString> inputWithLimit(const QString &prompt, const QString &title,
                                          const QString &defaultText, int maxLength) override
    {
        QInputDialog dialog(promptParent());
        setUpInputDialog(dialog, prompt, title, defaultText, maxLength);
        // Any result other than Accepted, such as cancelling or closing the box, gives nullopt.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }

    int runDialog(QDialog &dialog) override { return dialog.exec(); }
};

QtPrompts &qtPrompts()
{
    static QtPrompts instance;
    return instance;
}

// Not owned. It stays set until installPrompts changes it, for example when a PromptsScope
// restores the previous one.
Prompts *installed = nullptr;

// A job shows the hourglass while it works; a box that waits for the user
// shows the arrow, and the job's pointer returns when the box is answered.
class ArrowWhileAsking {
public:
    // The arrow is pushed only when a job has already set an override cursor. The destructor then
    // pops exactly that arrow, and the job's cursor returns; with no override, nothing is pushed
    // or popped.
    ArrowWhileAsking() : active_(QApplication::overrideCursor() != nullptr)
    {
        if (active_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking()
    {
        if (active_)
            QApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking &) = delete;
    ArrowWhileAsking &operator=(const ArrowWhileAsking &) = delete;

private:
    bool active_;
};

// What prompts() hands out: the installed prompts behind the pointer rule.
class PointerSafePrompts final : public Prompts {
public:
    void message(const QString &title, const QString &text, PromptIcon icon) override
    {
        ArrowWhileAsking arrow;
        target().message(title, text, icon);
    }
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override
    {
        ArrowWhileAsking arrow;
        return target().input(prompt, title, defaultText);
    }
    std::optional<QString> inputWithLimit(const QString &prompt, const QString &title,
                                          const QString &defaultText, int maxLength) override
    {
        ArrowWhileAsking arrow;
        return target().inputWithLimit(prompt, title, defaultText, maxLength);
    }
    int runDialog(QDialog &dialog) override
    {
        ArrowWhileAsking arrow;
        return target().runDialog(dialog);
    }

private:
    // Looked up on each call, so a replacement installed after the wrapper was first used is still
    // reached.
    static Prompts &target() { return answeringPrompts(); }
};

} // namespace

// The fallback for replacements that implement only input(): "abcdef" with limit 4 becomes "abcd".
// A limit of 0 or less keeps the whole answer, and a cancelled box stays nullopt.
std::optional<QString> Prompts::inputWithLimit(const QString &prompt, const QString &title,
                                               const QString &defaultText, int maxLength)
{
    std::optional<QString> answer = input(prompt, title, defaultText);
    if (answer && maxLength > 0)
        answer->truncate(maxLength);
    return answer;
}

Prompts &prompts()
{
    static PointerSafePrompts instance;
    return instance;
}

void installPrompts(Prompts *replacement)
{
    installed = replacement;
}

Prompts *installedPrompts()
{
    return installed;
}

Prompts &answeringPrompts()
{
    // The Qt prompts are built the first time they are needed.
    return installed ? *installed : qtPrompts();
}

void setPromptOwner(QWidget *newOwner)
{
    owner() = newOwner;
}

QWidget *promptParent()
{
    // An open modal dialog comes first, so a box opened from within a dialog stays above it.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (owner())
        return owner();
    return QApplication::activeWindow();
}

void setUpInputDialog(QInputDialog &dialog, const QString &prompt, const QString &title,
                      const QString &defaultText, int maxLength)
{
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    // If the dialog has no QLineEdit child, the field is left without a limit.
    if (maxLength > 0)
        if (auto *field = dialog.findChild<QLineEdit *>())
            field->setMaxLength(maxLength);
}

} // namespace vello
