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

    // Scrolls just far enough to show the rectangle, given in a widget's coordinates, whole; of a
    // rectangle larger than the frame, as much as fits from its top left corner. A rectangle
    // already in view moves nothing.
    void ShowWhole(const QWidget& widget, const QRect& rect);
    // Whether the frame shows the rectangle, given in a widget's coordinates, whole.
    bool ShowsWhole(const QWidget& widget, const QRect& rect) const;

    // The area that the form holding the widget scrolls in; null for a widget outside any.
    static FormScrollArea* Around(const QWidget& widget);

    QSize sizeHint() const override;

protected:
    // A form whose layout changed asks its frame for a new size.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
