#pragma once

#include <QDialog>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vello {

class ImageButton;

// The address dialog shown before the address labels: five fields of at most
// 30 characters with a character counter each; the fields start empty, their
// hints shown grey and never printed. OK (or Enter) copies the fields into the
// address lines and accepts; Exit empties the first line; Escape and the close
// control leave the lines as they were. Anything but OK rejects the dialog.
// Each showing starts afresh.
//
// Where file reading is offered, "Adressen uit bestand..." or a file dropped
// on the dialog reads a CSV or vCard file: its addresses then print one to a
// label instead of the typed one, and the fields rest.
class AdresForm : public QDialog {
    Q_OBJECT
public:
    explicit AdresForm(std::array<QString, 5> &adresRegels, QWidget *parent = nullptr,
                       bool offerFile = false);

    void Text1_Change(int index);  // index 0 to 4
    void OkKnop_Click();
    void ExitKnop_Click();
    void BestandKnop_Click();

    // Reads an address file; a file that cannot be used is refused with a
    // message and changes nothing. True when addresses were read.
    bool readAddresses(const QString &path);
    // The addresses read from a file; empty while the typed address prints.
    const std::vector<std::array<QString, 5>> &addresses() const { return addresses_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Addresses with lines longer than a label holds: print anyway?
    bool longLinesAccepted();

    std::vector<std::array<QString, 5>> addresses_;
    QPushButton *BestandKnop = nullptr;
    QLabel *AantalLabel = nullptr;
    std::array<QString, 5> &adresRegels_;
    std::array<QLineEdit *, 5> Text1{};
    std::array<QLabel *, 5> Label2{};
    QLabel *Label1 = nullptr;
    ImageButton *OkKnop = nullptr;
    ImageButton *ExitKnop = nullptr;
    bool busy_ = false;  // a button's steps are running
};

// Shows the address dialog modally through prompts(); the lines are in
// adresRegels and, when a list is given (file reading offered), the addresses
// read from a file in adresLijst. True only when the user confirmed with OK.
bool showAdresForm(std::array<QString, 5> &adresRegels,
                   std::vector<std::array<QString, 5>> *adresLijst, QWidget *parent);

} // namespace vello
