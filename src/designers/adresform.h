#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;

namespace vello {

class ImageButton;

// The address dialog shown before the address labels: five fields of at most
// 30 characters with a character counter each. OK (or Enter) copies the
// fields into the address lines and accepts; Exit empties the first line;
// Escape and the close control leave the lines as they were. Anything but OK
// rejects the dialog. Each showing starts from the initial texts.
class AdresForm : public QDialog {
    Q_OBJECT
public:
    explicit AdresForm(std::array<QString, 5> &adresRegels, QWidget *parent = nullptr);

    void Text1_Change(int index);  // index 0 to 4
    void OkKnop_Click();
    void ExitKnop_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::array<QString, 5> &adresRegels_;
    std::array<QLineEdit *, 5> Text1{};
    std::array<QLabel *, 5> Label2{};
    QLabel *Label1 = nullptr;
    ImageButton *OkKnop = nullptr;
    ImageButton *ExitKnop = nullptr;
    bool busy_ = false;  // a button's steps are running
};

// Shows the address dialog modally through prompts(); the lines are in
// adresRegels. True only when the user confirmed with OK.
bool showAdresForm(std::array<QString, 5> &adresRegels, QWidget *parent);

} // namespace vello
