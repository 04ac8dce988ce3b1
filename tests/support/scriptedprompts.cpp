/*
 * Plays the program's prompts from a script for tests. Each message, input box and dialog is
 * appended to shown_, together with the pointer shape at that moment. Answers are taken from the
 * two queues in first-in order. The constructor installs the object as the prompts and the
 * destructor uninstalls it, so it must outlive any code that prompts.
 */
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>

namespace vello::test {
namespace {

Qt::CursorShape pointerNow()
{
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

} // namespace

ScriptedPrompts::ScriptedPrompts()
{
    installPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    installPrompts(nullptr);
}

std::vector<ScriptedPrompts::Shown> ScriptedPrompts::messages() const
{
    std::vector<Shown> result;
    for (const Shown &s : shown_)
        if (s.kind == Shown::Kind::Message)
            result.push_back(s);
    return result;
}

void ScriptedPrompts::message(const QString &title, const QString &text, PromptIcon icon)
{
    shown_.push_back({Shown::Kind::Message, title, text, icon, {}, 0, pointerNow()});
}

std::optional<QString> ScriptedPrompts::input(const QString &prompt, const QString &title,
                                              const QString &defaultText)
{
    shown_.push_back({Shown::Kind::Input, title, prompt, PromptIcon::None, defaultText, 0, pointerNow()});
    // An empty queue cancels without consuming anything; a queued nullopt is consumed and also
    // cancels.
    if (inputs_.empty())
        return std::nullopt;
    const bool answered = inputs_.front().has_value();
    const QString text = answered ? *inputs_.front() : QString();
    inputs_.pop_front();
    if (!answered)
        return std::nullopt;
    return text;
}

std::optional<QString> ScriptedPrompts::inputWithLimit(const QString &prompt, const QString &title,
                                                       const QString &defaultText, int maxLength)
{
    std::optional<QString> answer = input(prompt, title, defaultText);
    // back() is the Input record that input just pushed.
    shown_.back().maxLength = maxLength;
    if (answer && maxLength > 0)
        answer->truncate(maxLength);
    return answer;
}

int ScriptedPrompts::runDialog(QDialog &dialog)
{
    // The dialog's object name is recorded as its text.
    shown_.push_back({Shown::Kind::Dialog, dialog.windowTitle(), dialog.objectName(),
                      PromptIcon::None, {}, 0, pointerNow()});
    if (dialogs_.empty())
        return QDialog::Rejected;
    auto handler = std::move(dialogs_.front());
    dialogs_.pop_front();
    // The result is preset to Rejected, so a handler that neither accepts nor rejects leaves the
    // dialog rejected. The dialog is shown so the handler can act on its widgets.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    handler(dialog);
    dialog.hide();
    return dialog.result();
}

} // namespace vello::test
