/*
 * Turns a column index into a language text number and fetches the title for it from the language
 * object.
 */
#include "rules/zones/RepInfoViewRules.h"

#include "core/Language.h"

namespace {

constexpr int kRowNumberTitle = 10028001;
constexpr int kAreaCodeText = 10033002;
constexpr int kHomeRepeaterText = 10033003;
constexpr int kReceiveTitle = 10033006;
constexpr int kTransmitTitle = 10033007;
constexpr int kTelephoneTitle = 10033005;

}  // namespace

void CRepInfoViewRules::GetColumnTitle(std::string& out, int index) {
    int text = 0;
    switch (index) {
        case -1:
            text = kRowNumberTitle;
            break;
        case 0:
            text = kAreaCodeText;
            break;
        case 1:
            text = kHomeRepeaterText;
            break;
        case 3:
            text = kReceiveTitle;
            break;
        case 4:
            text = kTransmitTitle;
            break;
        case 5:
            text = kTelephoneTitle;
            break;
        default:
            // Index 2 ends here as well, since the cases jump from 1 to 3. Clearing keeps a title
            // left in the caller's string from showing for such a column.
            out.clear();
            return;
    }
    out = CLanguage::Instance().GetText(text);
}
