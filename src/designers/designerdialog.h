#pragma once

#include <QDialog>

namespace vello {

class ImageButton;

// What the designer windows with OK and Exit picture buttons share: Enter is
// OK, Escape is Exit, and a press that arrives while a button's steps run is
// ignored.
class DesignerDialog : public QDialog {
public:
    using QDialog::QDialog;

    virtual void OkKnop_Click() = 0;
    // The button's press, a short pause, and the window closed without a result.
    void ExitKnop_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Whether Enter presses OK now; no while a focused button answers Enter itself.
    virtual bool enterPressesOk() const { return true; }

    ImageButton *ExitKnop = nullptr;
    bool busy_ = false; // a button's steps are running
};

} // namespace vello
