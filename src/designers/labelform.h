#pragma once

#include "designers/designerdialog.h"
#include "pictures/picture.h"

#include <QSize>

#include <array>
#include <optional>

class QLabel;
class QScrollBar;

namespace vello {

class ImageButton;

// The ten ready-made disc labels: natural size 433 x 433 pixels, stored with
// enough pixels for 300 ppi on the largest label place (7060 twips, 124.5 mm).
constexpr int kDiscLabelCount = 10;
constexpr QSize kDiscLabelNaturalSize(433, 433);
constexpr int kDiscLabelStoredPixels = 1471;

// The disc kind of label n (1 to 10), its caption in the chooser.
QString discKindName(int n);
// Label picture n (1 to 10) from the stored artwork.
Picture discLabelPicture(int n);

// The disc label chooser: a scroll bar through the ten labels with a preview
// and a caption; OK hands the chosen number back, Exit nothing.
class Labelform : public DesignerDialog {
    Q_OBJECT
public:
    explicit Labelform(QWidget *parent = nullptr);

    void CDscroll_Change(int value);
    void OkKnop_Click() override;

    // The label chosen with OK, 1 to 10.
    std::optional<int> chosen() const { return chosen_; }

private:
    QLabel *Pic = nullptr;
    QScrollBar *CDscroll = nullptr;
    QLabel *InfoLabel = nullptr;
    ImageButton *OkKnop = nullptr;
    std::array<QPixmap, kDiscLabelCount> previews_;
    std::optional<int> chosen_;
};

// Shows the chooser modally through prompts(); the chosen label, if OK closed it.
std::optional<int> showLabelform(QWidget *parent);

} // namespace vello
