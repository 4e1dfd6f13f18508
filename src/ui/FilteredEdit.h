#pragma once

#include "ui/GatedEdit.h"

// The edit part of a picker: typed characters pass the subclass's filter one by one, Backspace,
// Delete and Escape keep their meaning, pasting (by any way) does nothing and there is no
// context menu.
class CFilteredEdit : public CGatedEdit {
    Q_OBJECT

public:
    explicit CFilteredEdit(QWidget* parent = nullptr);

    // The most characters the user can type; 0 or less for no limit. Texts set by the program
    // (the OFF text among them) are not cut.
    void SetLimitText(int characters) { limit_ = characters; }
    int GetLimitText() const { return limit_; }

    // Offers one typed character; answers whether something was inserted.
    bool TypeCharacter(QChar character);

protected:
    // What a typed character becomes: itself, another character, or nothing (dropped).
    virtual QString Filter(QChar character) const = 0;

    void OfferText(const QString& text, Way way) override;
    bool TakesPastedText() const override { return false; }

private:
    int limit_ = 0;
};
