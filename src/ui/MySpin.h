#pragma once

#include <QPointer>
#include <QWidget>

class QToolButton;

// A spin button: two small arrow buttons beside its buddy field. It only reports a direction
// (+1 up, -1 down) to its form (UDN_DELTAPOS with the delta); the screen steps the value itself.
// It does not show itself while its buddy is hidden.
class CMySpin : public QWidget {
    Q_OBJECT

public:
    static constexpr int kUp = 1;
    static constexpr int kDown = -1;

    explicit CMySpin(QWidget* parent = nullptr);

    void SetBuddy(QWidget* buddy) { buddy_ = buddy; }
    QWidget* GetBuddy() const { return buddy_.data(); }
    // The range is kept for the form's sake; a spin of range 0 to 1 reports up and down only.
    void SetRange(int lower, int upper);
    int Lower() const { return lower_; }
    int Upper() const { return upper_; }

    // Tells the form one step in the direction, as a click on an arrow does.
    void Step(int direction);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    void setVisible(bool visible) override;
    // As tall as its field, so that a row with a spin is no taller than one without.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Stepped(int direction);

private:
    QPointer<QWidget> buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int lower_ = 0;
    int upper_ = 0;
};
