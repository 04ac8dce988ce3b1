#pragma once

#include "output/prompts.h"

#include <QString>
#include <Qt>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QDialog;

namespace vello::test {

// Answers the program's prompts from a script and records what was shown.
// Installed for its lifetime.
class ScriptedPrompts final : public Prompts {
public:
    struct Shown {
        enum class Kind { Message, Input, Dialog } kind;
        QString title;
        QString text;     // message text or input prompt
        PromptIcon icon = PromptIcon::None;
        QString defaultText;
        int maxLength = 0;    // the input field's limit, 0 for none
        // The pointer while it was shown: the override cursor, or Arrow without one.
        Qt::CursorShape cursor = Qt::ArrowCursor;
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Answers for the next input boxes, in order; nullopt means Cancel.
    // With no answer queued, an input box is cancelled.
    void queueInput(std::optional<QString> answer) { inputs_.push_back(std::move(answer)); }
    // Handlers for the next modal dialogs: they act on the dialog (type, click)
    // while it is shown; the dialog's result is returned. With none queued the
    // dialog is rejected.
    void queueDialog(std::function<void(QDialog &)> handler) { dialogs_.push_back(std::move(handler)); }

    const std::vector<Shown> &shown() const { return shown_; }
    std::vector<Shown> messages() const;
    void clear() { shown_.clear(); }

    void message(const QString &title, const QString &text, PromptIcon icon) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    // Records the limit and cuts a longer queued answer, as the field refuses
    // what does not fit.
    std::optional<QString> inputWithLimit(const QString &prompt, const QString &title,
                                          const QString &defaultText, int maxLength) override;
    int runDialog(QDialog &dialog) override;

private:
    std::vector<Shown> shown_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<std::function<void(QDialog &)>> dialogs_;
};

} // namespace vello::test
