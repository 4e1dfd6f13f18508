#pragma once

#include <QFont>

#include <optional>
#include <string>

#include "fivetone/TransceiverProperty.h"

namespace Transceiver {

// A text setting edited in an edit control (a CEditTransceiver).
class CTransceiverPropertyText : public CTransceiverProperty {
public:
    static constexpr int kDefaultMaxLength = 12;

    using CTransceiverProperty::CTransceiverProperty;

    // The edit gets the input type, the length and the font; types 13, 14 and 114 accept the
    // first letters of the choices.
    int AttachControl(CFormTransceiverView* view) override;
    int ClearBoundVariable() override;
    int Exchange(int save) override;
    // Leaving the edit saves it.
    void OnControlEvent(int event) override;

    virtual void SetBoundVariable(std::string* variable) { bound_ = variable; }
    virtual std::string* GetBoundVariable() const { return bound_; }

    void SetInputType(int type) { inputType_ = type; }
    int GetInputType() const { return inputType_; }
    void SetMaxLength(int length) { maxLength_ = length; }
    void SetFont(const QFont& font) { font_ = font; }

private:
    std::string* bound_ = nullptr;
    int inputType_ = 0;
    int maxLength_ = kDefaultMaxLength;
    std::optional<QFont> font_;
};

}  // namespace Transceiver
