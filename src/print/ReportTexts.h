#pragma once

#include <string>

#include "core/Language.h"
#include "print/QPXView.h"

// The placeholders the report pages print where a value does not apply.
namespace report_text {

// A value whose enable rule says no.
inline const std::string kDisabled = CQPXView::kNotApplicable;
// The same in a narrow column.
inline const std::string kDisabledNarrow = "---";
// The dash between the two ends of a range printed on one row.
inline const std::string kRangeDash = CQPXView::kShortPlaceholder;

// A column head's text; a column without a head has text number 0.
inline std::string HeadText(int textNumber) {
    return textNumber == 0 ? std::string() : Text(textNumber);
}

// The value when enabled, else the placeholder.
inline std::string EnabledOr(bool enabled, std::string value, const std::string& placeholder) {
    return enabled ? std::move(value) : placeholder;
}

}  // namespace report_text
