#pragma once

#include <QComboBox>
#include <QString>

#include <functional>
#include <vector>

#include "core/SharedTextNumbers.h"

class CEditGrCh;
class ZonePickerQueries;

// The zone or channel number picker: OFF (item data 255), then "%d" of the 1-based number of
// every zone or record the list type admits, with the 0-based number as item data. Its edit part
// takes digits only; a key over the OFF text replaces or removes it whole.
class CComboGrCh : public QComboBox {
    Q_OBJECT

public:
    static constexpr int kOffItemData = 255;
    static constexpr int kZoneCount = 128;
    static constexpr int kOffText = text_number::kOffValue;

    explicit CComboGrCh(QWidget* parent = nullptr);

    // The zone manager the lists are drawn from; none lists OFF only.
    void SetZoneQueries(const ZonePickerQueries* queries) { queries_ = queries; }

    // Rebuilds the list for the type in the zone, and limits the edit part to textLimit
    // characters.
    void Fill(int type, int textLimit, int zone);
    // Remembers the text shown now.
    void SaveText();
    // Nonzero when the text shown differs from the remembered one.
    int IsTextChanged() const;

    CEditGrCh* DigitEdit() const { return edit_; }

signals:
    // The user changed the text of the edit part by typing (never the program).
    void TextTyped();

private:
    // The 0-based numbers the list type admits, in ascending order.
    std::vector<int> ListedNumbers(int type, int zone) const;
    // The numbers below the count that the test admits.
    static std::vector<int> Matching(int count, const std::function<bool(int)>& admits);
    void AttachDigitEdit();

    const ZonePickerQueries* queries_ = nullptr;
    CEditGrCh* edit_ = nullptr;
    QString savedText_;
};
