#pragma once

#include "designers/designerdialog.h"
#include "pictures/picture.h"

#include <QColor>
#include <QSize>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vello {

class DrawingSurface;
class ImageButton;
class SurfaceView;

// The jubilee card: 13500 x 9000 twips, natural size 900 x 600 pixels. It keeps
// 5.4 pixels for each of those, 4860 x 3240, so it prints at 300 ppi or more on
// both axes of the largest photo place, the full page (15480 x 10480 twips
// landscape, 10605 x 15525 portrait: 3225 and 3235 pixels needed).
constexpr QSize kCardNaturalSize(900, 600);
constexpr double kCardScale = 5.4;

// What the designer's controls hold when the card is made.
struct CardSettings {
    QString cijfer;  // the number text exactly as typed
    int getal = 0;   // its value
    QString tekst;
    QColor kleur;
    bool rand = false;
};

// The number text as a whole number, or nothing when it is not one.
std::optional<int> cardNumber(const QString &text);

// Draws the card on BackPic (13500 x 9000 twips): the framed photo, the number
// and the text with their shadows, and the border when asked for.
void composeCard(DrawingSurface &backPic, const Picture &photo, const CardSettings &card);

// The number-card designer: number, text, colour and border, a preview, and
// OK that composes the card from the current picture.
class CijferKaart : public DesignerDialog {
    Q_OBJECT
public:
    explicit CijferKaart(const Picture &current, QWidget *parent = nullptr);
    ~CijferKaart() override;

    void GetalKnop_Click();
    void OkKnop_Click() override;

    // The card made by OK.
    const std::optional<Picture> &card() const { return card_; }
    DrawingSurface &pic();
    DrawingSurface &backPic() { return *BackPic; }

protected:
    // The number button answers Enter itself.
    bool enterPressesOk() const override;

private:
    void TekenCijfer(int number, const QString &text);
    void drawPreviewFrame();
    QColor chosenColour() const;

    Picture current_;
    std::optional<Picture> card_;

    SurfaceView *Pic = nullptr;
    QComboBox *Cijfer = nullptr;
    QLineEdit *Text1 = nullptr;
    QScrollBar *Rood = nullptr;
    QScrollBar *Groen = nullptr;
    QScrollBar *Blauw = nullptr;
    QCheckBox *Rand = nullptr;
    QPushButton *GetalKnop = nullptr;
    ImageButton *OkKnop = nullptr;
    std::unique_ptr<DrawingSurface> BackPic;
};

// Shows the designer modally through prompts(); the card, if OK made one.
std::optional<Picture> showCijferKaart(const Picture &current, QWidget *parent);

} // namespace vello
