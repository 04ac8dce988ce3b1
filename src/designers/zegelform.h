#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vello {

struct SealSettings;

// The seal dialog of option 29: title and value texts and a grey level for
// each. OK hands the settings back and confirms; Cancel, Escape and the
// window's close button leave zegelsAkkoord false. Each showing starts from
// the initial values.
class Zegelform : public QDialog {
    Q_OBJECT
public:
    Zegelform(SealSettings &settings, bool &zegelsAkkoord, QWidget *parent = nullptr);

    void TitelScroll_Change();
    void WaardeScroll_Change();
    void OkKnop_Click();
    void CancelKnop_Click();

private:
    SealSettings &settings_;
    bool &zegelsAkkoord_;
    QLabel *Label2 = nullptr; // title swatch
    QLabel *Label3 = nullptr; // value swatch
    QScrollBar *TitelScroll = nullptr;
    QScrollBar *WaardeScroll = nullptr;
    QLineEdit *TitelText = nullptr;
    QLineEdit *WaardeText = nullptr;
    QPushButton *OkKnop = nullptr;
    QPushButton *CancelKnop = nullptr;
};

// Shows the seal dialog modally through prompts().
void showZegelform(SealSettings &settings, bool &zegelsAkkoord, QWidget *parent);

} // namespace vello
