#pragma once

#include <QScrollArea>

#include <memory>

class FormView;

// What a child frame holds its form in. The form keeps the size its layout gives it: in a smaller
// frame it scrolls, in a larger one it stretches, so its controls never squeeze over each other.
// The area asks for the form's whole size, so a frame fitted to it shows the form without scroll
// bars.
class FormScrollArea final : public QScrollArea {
    Q_OBJECT

public:
    explicit FormScrollArea(std::unique_ptr<FormView> form, QWidget* parent = nullptr);

    // The form; null once it is gone.
    FormView* Form() const;

    // Takes the form's new laid-out size: asks the frame for room and lays the form out again.
    void FollowForm();

    QSize sizeHint() const override;

protected:
    // A form whose layout changed asks its frame for a new size.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
