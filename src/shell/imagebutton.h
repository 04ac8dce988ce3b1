#pragma once

#include <QLabel>

namespace vello {

// An image used as a button: shows its picture stretched and reports clicks.
class ImageButton : public QLabel {
    Q_OBJECT
public:
    explicit ImageButton(const QString &name, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace vello
