#include "output/prompts.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace vello {
namespace {

class QtPrompts final : public Prompts {
public:
    void message(const QString &title, const QString &text, PromptIcon icon) override
    {
        QMessageBox box(QApplication::activeWindow());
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
        bool ok = false;
        const QString answer = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                                     QLineEdit::Normal, defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return answer;
    }

    int runDialog(QDialog &dialog) override { return dialog.exec(); }
};

QtPrompts &qtPrompts()
{
    static QtPrompts instance;
    return instance;
}

Prompts *installed = nullptr;

} // namespace

Prompts &prompts()
{
    return installed ? *installed : qtPrompts();
}

void installPrompts(Prompts *replacement)
{
    installed = replacement;
}

} // namespace vello
