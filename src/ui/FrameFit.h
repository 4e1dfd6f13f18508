#pragma once

class QWidget;

// Fits a screen's frame to the screen's form, at once and again when the form has been shown (a
// form's set-up hides controls that its size still counts until it shows).
class CFrameFit {
public:
    static void FitToForm(QWidget* form);
};
