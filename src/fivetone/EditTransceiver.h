#pragma once

#include <span>
#include <string>

#include "fivetone/PropertyObserver.h"
#include "ui/InputChar.h"

class QFont;

namespace Transceiver {

// The edit of a text setting: a filtered field that tells its settings of its focus. Input type
// 114 takes digits and the first letters of its allowed strings, upper-casing a typed lower-case
// letter.
class CEditTransceiver : public CInputChar, public CPropertyObserver {
    Q_OBJECT

public:
    static constexpr int kTypeAllowedInitials = 114;

    explicit CEditTransceiver(QWidget* parent = nullptr);

    void Setup(int inputType, int maxLength, const QFont* font);
    int FilterChar(unsigned character, int mode) override;
    virtual int FilterAllowedInitials(unsigned character, int mode,
                                      std::span<const std::string> strings);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace Transceiver
