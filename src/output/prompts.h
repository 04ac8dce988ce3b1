#pragma once

#include <QString>

#include <optional>

class QDialog;
class QInputDialog;
class QWidget;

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
    // An input box whose field takes at most maxLength characters. By default
    // the answer is cut as the field would refuse further typing.
    virtual std::optional<QString> inputWithLimit(const QString &prompt, const QString &title,
                                                  const QString &defaultText, int maxLength);
    // Shows a dialog modally and returns its result code.
    virtual int runDialog(QDialog &dialog) = 0;
};

// The program's prompts: Qt's own dialogs unless a test installed others.
// While one is shown the pointer is the arrow, whatever a job set before.
Prompts &prompts();
// Installs replacement prompts (not owned); nullptr restores Qt's dialogs.
void installPrompts(Prompts *replacement);
// The replacement installed now (nullptr: Qt's dialogs), to put back later.
Prompts *installedPrompts();
// Installs replacement prompts for its lifetime, then puts back what was
// installed before.
class PromptsScope {
public:
    explicit PromptsScope(Prompts &replacement) : previous_(installedPrompts())
    {
        installPrompts(&replacement);
    }
    ~PromptsScope() { installPrompts(previous_); }
    PromptsScope(const PromptsScope &) = delete;
    PromptsScope &operator=(const PromptsScope &) = delete;

private:
    Prompts *previous_;
};

// What answers now behind prompts(): the replacement or Qt's dialogs. For a
// replacement that passes questions on (passing them to prompts() would
// reach the replacement itself).
Prompts &answeringPrompts();

// The window message and input boxes belong to when no dialog is open (the
// main window), so a box right after an input box still opens over it.
void setPromptOwner(QWidget *owner);
// The parent a box gets now: the open modal dialog, else the owner.
QWidget *promptParent();

// Qt's input box as the program shows it, the field limited when maxLength > 0.
void setUpInputDialog(QInputDialog &dialog, const QString &prompt, const QString &title,
                      const QString &defaultText, int maxLength);

// Title of every refused job.
inline const QString kErrorPrintTitle = QStringLiteral(" Error Print");

} // namespace vello
