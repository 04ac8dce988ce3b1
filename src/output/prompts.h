#pragma once

#include <QString>

#include <optional>

class QDialog;

namespace vello {

enum class PromptIcon { None, Information, Warning, Error };

// Every message box, input box and modal dialog of the program goes through
// this interface, so tests can answer them without a real modal loop.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void message(const QString &title, const QString &text, PromptIcon icon) = 0;
    // An input box; nullopt when the user cancels.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &defaultText) = 0;
    // Shows a dialog modally and returns its result code.
    virtual int runDialog(QDialog &dialog) = 0;
};

// The program's prompts: Qt's own dialogs unless a test installed others.
Prompts &prompts();
// Installs replacement prompts (not owned); nullptr restores Qt's dialogs.
void installPrompts(Prompts *replacement);

// Title of every refused job.
inline const QString kErrorPrintTitle = QStringLiteral(" Error Print");

} // namespace vello
