#pragma once

#include <QLabel>

namespace vello {

// An image used as a button: shows its picture stretched and reports clicks.
// It takes focus (Tab or a click) and answers Space and Enter as a click.
class ImageButton : public QLabel {
    Q_OBJECT
public:
    explicit ImageButton(const QString &name, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vello
