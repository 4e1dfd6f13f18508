/*
 * Decides which characters an edit field takes, by its input type, and inserts them within a limit
 * counted in CP932 bytes. Typed characters and text committed by an input method meet in
 * OfferTyped, which passes them one by one to OnChar; that asks FilterChar, and FilterByType picks
 * the rule. A nonzero answer takes the character. A lower-case letter whose capital is allowed is
 * refused, but its capital waits in pendingUpperCase_ for OnChar to offer next. The double-byte
 * tests remember the last lead byte in CInitCtrl, shared by all fields, so a lead byte must be
 * tested before its trail.
 */
#include "ui/InputChar.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaObject>

#include <cctype>
#include <string_view>

#include "core/Common.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/ControlHost.h"
#include "platform/Cp932.h"
#include "ui/InitCtrl.h"
#include "ui/InputMethodStandIn.h"

namespace {

constexpr unsigned kSpace = 0x20;
constexpr unsigned kDelete = 0x7F;
constexpr unsigned kByteMask = 0xFF;
constexpr int kByteBits = 8;

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kDtmfCharacters = "0123456789ABCD*#";
constexpr std::string_view kHexCharacters = "0123456789ABCDEF";
constexpr std::string_view kHexWithoutF = "0123456789ABCDE";
constexpr std::string_view kUpperTextCharacters =
    " #$%()*+,-/0123456789=@ABCDEFGHIJKLMNOPQRSTUVWXYZ\\_";
constexpr std::string_view kSignedDigits = "0123456789+-";
constexpr std::string_view kDigitsDash = "0123456789-";
constexpr std::string_view kLowDigitsSign = "012345+-";
// The space is left out on purpose: FilterMessageText judges it by its neighbours before this set
// is used.
constexpr std::string_view kMessageTextCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\"'()+,-./:=?";
constexpr std::string_view kFileNameForbidden = "\"*,/;<>?|";

// Lead bytes a double-byte field takes, and the trail bytes.
constexpr unsigned kLeadFirst = 0x81;
constexpr unsigned kLeadFirstEnd = 0x84;
// 0x85 and 0x86 lie between the first two ranges and are refused as lead bytes.
constexpr unsigned kLeadSecond = 0x87;
constexpr unsigned kLeadSecondEnd = 0x9F;
constexpr unsigned kLeadThird = 0xE0;
constexpr unsigned kLeadThirdEnd = 0xEA;
constexpr unsigned kTrailFirst = 0x40;
constexpr unsigned kTrailFirstEnd = 0x7E;
// 0x7F is left out between the two trail ranges.
constexpr unsigned kTrailSecond = 0x80;
constexpr unsigned kTrailSecondEnd = 0xFC;
// Lead bytes of the vendor extensions the radio cannot show: the trail byte after one is refused
// with it.
constexpr unsigned kExtensionFirst = 0xED;
// Both extension ranges lie outside the lead ranges above, so such a lead byte is itself refused;
// TestDoubleByte uses these ranges to refuse the following byte as well.
constexpr unsigned kExtensionFirstEnd = 0xEE;
constexpr unsigned kExtensionSecond = 0xFA;
constexpr unsigned kExtensionSecondEnd = 0xFC;
// Half-width katakana.
constexpr unsigned kKanaFirst = 0xA1;
constexpr unsigned kKanaLast = 0xDF;

bool InRange(unsigned value, unsigned first, unsigned last) {
    return value >= first && value <= last;
}

// The range test must come first: the cast keeps only the low byte, so the pair 0x8241 would
// otherwise pass as 0x41, an 'A'.
bool IsIn(std::string_view set, unsigned character) {
    return character <= kByteMask &&
           set.find(static_cast<char>(character)) != std::string_view::npos;
}

bool IsDigit(unsigned character) {
    return IsIn(kDigits, character);
}

bool IsLowerLetter(unsigned character) {
    return InRange(character, 'a', 'z');
}

unsigned UpperOf(unsigned character) {
    return IsLowerLetter(character) ? character - 'a' + 'A' : character;
}

}  // namespace

CInputChar::CInputChar(QWidget* parent) : CGatedEdit(parent) {
    // Read once per field and reduced to its first byte; front() needs the text to be non-empty.
    decimalPoint_ = CCommon::DecimalPoint().front();
}

// Text already in the field is not tested against the new type. The attribute is switched on only
// with the focus; a field without it gets its turn in focusInEvent.
void CInputChar::SetInputType(int type) {
    const bool tookComposedText = TakesComposedText();
    inputType_ = type;
    if (TakesComposedText() != tookComposedText) {
        // On the field with the focus the attribute's change tells the platform, which asks the
        // field again (and first commits what was being composed when the method stops working).
        setAttribute(Qt::WA_InputMethodEnabled, hasFocus() && TakesComposedText());
    }
}

void CInputChar::SetAllowedStrings(std::span<const std::string> strings) {
    // Copied, so the caller's strings need not outlive the call.
    allowedStrings_.assign(strings.begin(), strings.end());
}

// Asks whether a key would count for this field without inserting anything. Space and control
// characters are refused for every type, even where typing takes them.
int CInputChar::IsKeyAccepted(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() <= kSpace) {
        return 0;
    }
    // Capitals first, so that the key of a letter counts where only its capital is allowed.
    // Whatever does not end up as exactly one CP932 byte, such as a kanji or a character CP932
    // lacks, is no key for the field.
    const std::string bytes = BytesOf(text.toUpper());
    if (bytes.size() != 1) {
        return 0;
    }
    return FilterChar(static_cast<std::uint8_t>(bytes[0]), kModeKeyTest) != 0 ? 1 : 0;
}

int CInputChar::FilterChar(unsigned character, int mode) {
    // Tested before the backspace, so a field of this type refuses that as well.
    if (inputType_ == kTypeNone) {
        return 0;
    }
    const bool doubleByteType =
        inputType_ == kTypeDoubleByte || inputType_ == kTypeDoubleByteOrKana;
    // The character sets do not hold the backspace, so it is let through here. The double-byte
    // types answer it in TestDoubleByte, which also has to update the last byte seen.
    if (character == kBackspace && !doubleByteType) {
        return 1;
    }
    return FilterByType(character, mode);
}

int CInputChar::FilterByType(unsigned character, int mode) {
    switch (inputType_) {
        case kTypeAny:
            return 1;
        case kTypeDigits:
            return IsDigit(character) ? 1 : 0;
        case kTypeDecimal:
            return FilterDecimal(character);
        case kTypeDtmf:
            return UpperCasedFrom(kDtmfCharacters, character, mode);
        case kTypeHex:
            return UpperCasedFrom(kHexCharacters, character, mode);
        case kTypeAlphaNumeric:
            // isalnum is only defined for values that fit an unsigned char, so the range is tested
            // first. Letters keep their case in this type.
            return character <= kByteMask && std::isalnum(static_cast<int>(character)) != 0 ? 1 : 0;
        case kTypeUpperText:
            return UpperCasedFrom(kUpperTextCharacters, character, mode);
        case kTypeSignedDigits:
            return IsIn(kSignedDigits, character) ? 1 : 0;
        case kTypeDigitsDash:
            return IsIn(kDigitsDash, character) ? 1 : 0;
        case kTypeAllowedLetter:
        case kTypeAllowedLetterOrDigits:
            return FilterAllowedStrings(character, mode, allowedStrings_, inputType_);
        case kTypeHexNoF:
            return UpperCasedFrom(kHexWithoutF, character, mode);
        case kTypeLowDigitsSign:
            return IsIn(kLowDigitsSign, character) ? 1 : 0;
        case kTypeDigitsOrA:
            return FilterDigitsOrLetters(character, mode, "A", 'A');
        case kTypeMessageText:
            return FilterMessageText(character, mode);
        case kTypeFileName:
            return character >= kSpace && character != kDelete &&
                           !IsIn(kFileNameForbidden, character)
                       ? 1
                       : 0;
        case kTypeDoubleByte:
            return mode == kModePair ? TestDoubleBytePair(character)
                                     : TestDoubleByte(character, mode);
        case kTypeDoubleByteOrKana:
            return FilterDoubleByteOrKana(character, mode);
        case kTypeDigitsOrC:
            return FilterDigitsOrLetters(character, mode, "C", 'C');
        case kTypeDigitsOrCO:
            return FilterDigitsOrLetters(character, mode, "CO", 'C');
        default:
            // No filter of its own: typing takes everything, a key test takes nothing.
            return mode;
    }
}

int CInputChar::FilterDecimal(unsigned character) {
    if (IsDigit(character)) {
        return 1;
    }
    if (character != static_cast<unsigned char>(decimalPoint_)) {
        return 0;
    }
    const qsizetype held = text().indexOf(QLatin1Char(decimalPoint_));
    if (held < 0) {
        return 1;
    }
    if (!hasSelectedText()) {
        return 0;
    }
    const qsizetype start = selectionStart();
    const qsizetype end = start + selectedText().size();
    // A second decimal point is taken only if the selection it replaces holds the first. In "12.5"
    // the point is at 2: selecting ".5" covers 2 to 4 and lets a new one in, while selecting "12"
    // covers 0 to 2 and does not.
    return start <= held && held < end ? 1 : 0;
}

int CInputChar::FilterDigitsOrLetters(unsigned character, int mode, std::string_view letters,
                                      char digitBlocker) {
    // If the field is empty or wholly selected, the new character becomes the entire text, so what
    // stands there now does not matter. For type kTypeDigitsOrA, an 'A' is taken into an empty
    // field and a following 5 is refused; in "12" an 'A' is refused.
    const bool emptyOrWhole = IsEmptyOrWhollySelected();
    if (IsDigit(character)) {
        return !emptyOrWhole && TextContains(digitBlocker) ? 0 : 1;
    }
    if (IsIn(letters, character)) {
        return emptyOrWhole ? 1 : 0;
    }
    // The capital is put forward only where it would be accepted, that is, as the whole text.
    if (IsLowerLetter(character) && IsIn(letters, UpperOf(character)) && emptyOrWhole) {
        ResendUpperCase(UpperOf(character), mode);
    }
    return 0;
}

int CInputChar::FilterMessageText(unsigned character, int mode) {
    if (character == kSpace) {
        if (text().isEmpty() || IsEmptyOrWhollySelected()) {
            return 0;
        }
        const QString current = text();
        const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
        const qsizetype end = start + (hasSelectedText() ? selectedText().size() : 0);
        // The neighbours are those at the edges of the selection, since the space replaces it. In
        // "AB CD" a space at 2 is refused because one follows, and at 1 it is taken. With " C"
        // selected, from 2 to 4, the neighbours are 'B' and 'D', so it is taken.
        const bool spaceBefore = start > 0 && current.at(start - 1) == QLatin1Char(' ');
        const bool spaceAfter = end < current.size() && current.at(end) == QLatin1Char(' ');
        return spaceBefore || spaceAfter ? 0 : 1;
    }
    return UpperCasedFrom(kMessageTextCharacters, character, mode);
}

int CInputChar::FilterDoubleByteOrKana(unsigned character, int mode) {
    if (mode == kModePair) {
        return TestDoubleBytePair(character);
    }
    // Comes first because it keeps the shared last byte up to date and answers the backspace. Only
    // what it refuses goes on to the half-width katakana and the plain characters.
    if (TestDoubleByte(character, mode) != 0) {
        return 1;
    }
    if (InRange(character, kKanaFirst, kKanaLast)) {
        return 1;
    }
    return UpperCasedFrom(kUpperTextCharacters, character, mode);
}

// The answer for a lower-case letter is 0 even when its capital is allowed. Typing 'a' into a hex
// field is refused here, leaves 'A' pending, and OnChar then inserts the 'A'.
int CInputChar::UpperCasedFrom(std::string_view accepted, unsigned character, int mode) {
    if (IsIn(accepted, character)) {
        return 1;
    }
    if (IsLowerLetter(character) && IsIn(accepted, UpperOf(character))) {
        ResendUpperCase(UpperOf(character), mode);
    }
    return 0;
}

int CInputChar::FilterAllowedStrings(unsigned character, int mode,
                                     std::span<const std::string> strings, int type) {
    if (character == kBackspace) {
        return 1;
    }
    const bool emptyOrWhole = IsEmptyOrWhollySelected();
    if (type == kTypeAllowedLetterOrDigits && IsDigit(character)) {
        if (emptyOrWhole) {
            return 1;
        }
        // A letter and digits do not mix: once the field holds the first character of an allowed
        // string, digits are refused until the whole text is replaced.
        for (const std::string& allowed : strings) {
            if (!allowed.empty() && TextContains(allowed.front())) {
                return 0;
            }
        }
        return 1;
    }
    if (!emptyOrWhole) {
        return 0;
    }
    for (const std::string& allowed : strings) {
        if (allowed.empty()) {
            continue;
        }
        const auto first = static_cast<unsigned char>(allowed.front());
        // Each allowed string counts only by its first character, compared without regard to ASCII
        // case. A typed small letter is turned into its capital.
        if (UpperOf(first) != UpperOf(character)) {
            continue;
        }
        if (IsLowerLetter(character)) {
            ResendUpperCase(UpperOf(character), mode);
            return 0;
        }
        return 1;
    }
    return 0;
}

// Mode says which half of a character the byte is. The memory is one value for the whole process,
// so a byte tested for one field affects the next test in any other.
int CInputChar::TestDoubleByte(unsigned byte, int mode) {
    unsigned& lastSeen = CInitCtrl::Instance().LastDoubleByteSeen();
    if (InRange(lastSeen, kExtensionFirst, kExtensionFirstEnd) ||
        InRange(lastSeen, kExtensionSecond, kExtensionSecondEnd)) {
        // Cleared at once, so a refused lead byte costs exactly one further byte. For 0xFA40 the
        // 0xFA is refused and remembered, the 0x40 is refused here, and the next character starts
        // afresh.
        lastSeen = 0;
        return 0;
    }
    // Only a byte that starts a character can be a refused lead byte waiting for its trail. A
    // trail byte ends its character, whatever its value (日 ends in 0xFA), and holds nothing
    // against the next one.
    lastSeen = mode == kModeTyped ? byte : 0;
    if (byte == kBackspace) {
        return 1;
    }
    if (mode == kModeTyped) {
        return InRange(byte, kLeadFirst, kLeadFirstEnd) ||
                       InRange(byte, kLeadSecond, kLeadSecondEnd) ||
                       InRange(byte, kLeadThird, kLeadThirdEnd)
                   ? 1
                   : 0;
    }
    if (mode == kModeTrail) {
        return InRange(byte, kTrailFirst, kTrailFirstEnd) ||
                       InRange(byte, kTrailSecond, kTrailSecondEnd)
                   ? 1
                   : 0;
    }
    return 0;
}

int CInputChar::TestDoubleBytePair(unsigned pair) {
    const int lead = TestDoubleByte((pair >> kByteBits) & kByteMask, kModeTyped);
    // Tested even when the lead byte was refused: this call clears the remembered lead byte.
    // Joining both calls with && would skip it and make the next character's lead byte be refused
    // instead.
    const int trail = TestDoubleByte(pair & kByteMask, kModeTrail);
    return lead != 0 && trail != 0 ? 1 : 0;
}

void CInputChar::ResendUpperCase(unsigned character, int mode) {
    // Only records the capital; OnChar does the sending. A key test must leave nothing behind,
    // since no character was typed.
    if (mode == kModeTyped) {
        pendingUpperCase_ = character;
    }
}

bool CInputChar::TypeCharacter(const QString& character) {
    return OfferTyped(character);
}

bool CInputChar::OfferTyped(const QString& typed) {
    const QString delivered =
        Cp932::StoredForms(OpensInputMethodOnly() ? CInputMethodStandIn::Compose(typed) : typed);
    bool any = false;
    for (qsizetype index = 0; index < delivered.size();) {
        // A character outside the basic plane takes two UTF-16 units and must reach OnChar whole.
        const qsizetype length = delivered.at(index).isHighSurrogate() ? 2 : 1;
        // OnChar stands to the left of || so that it runs for each character, even after one has
        // been taken. The answer is true if at least one was inserted.
        any = OnChar(delivered.mid(index, length)) || any;
        index += length;
    }
    return any;
}

bool CInputChar::OnChar(const QString& character) {
    const std::string bytes = BytesOf(character);
    if (bytes.empty()) {
        return false;
    }
    if (bytes.size() == 1) {
        auto byte = static_cast<unsigned>(static_cast<std::uint8_t>(bytes[0]));
        QString typed = character;
        // Either key gives the field's own decimal point: with a ',' there, a typed '.' is
        // filtered and inserted as ','.
        if (inputType_ == kTypeDecimal && (byte == '.' || byte == ',')) {
            byte = static_cast<unsigned char>(decimalPoint_);
            typed = QString(QLatin1Char(decimalPoint_));
        }
        pendingUpperCase_ = 0;
        if (FilterChar(byte, kModeTyped) != 0) {
            return InsertWithinLimit(typed);
        }
        // Taken out and cleared before the capital is offered. The nested call cannot repeat
        // itself, as a capital is no lower-case letter and leaves nothing pending.
        const unsigned upper = pendingUpperCase_;
        pendingUpperCase_ = 0;
        return upper != 0 && OnChar(QString(QChar(static_cast<char16_t>(upper))));
    }
    // Composed (double-byte) text only goes into the fields that keep the input method open.
    if (!TakesComposedText()) {
        return false;
    }
    if (inputType_ == kTypeAny) {
        return InsertWithinLimit(character);
    }
    // Lead byte high, trail byte low, as TestDoubleBytePair takes them apart again: 0x93 and 0xFA
    // become 0x93FA.
    const unsigned pair =
        (static_cast<unsigned>(static_cast<std::uint8_t>(bytes[0])) << kByteBits) |
        static_cast<std::uint8_t>(bytes[1]);
    return FilterChar(pair, kModePair) != 0 && InsertWithinLimit(character);
}

bool CInputChar::IsEmptyOrWhollySelected() const {
    const QString current = text();
    return current.isEmpty() || (hasSelectedText() && selectedText().size() == current.size());
}

bool CInputChar::TextContains(char character) const {
    return text().contains(QLatin1Char(character));
}

bool CInputChar::OpensInputMethodOnly() const {
    return inputType_ == kTypeDoubleByte || inputType_ == kTypeDoubleByteOrKana;
}

bool CInputChar::TakesComposedText() const {
    return inputType_ == kTypeAny || inputType_ == kTypeDoubleByte ||
           inputType_ == kTypeDoubleByteOrKana;
}

bool CInputChar::InsertWithinLimit(const QString& character) {
    // insert() is a program call that the read-only state does not stop, so it is tested here.
    if (isReadOnly()) {
        return false;
    }
    if (limitBytes_ > 0) {
        // The selection is about to be replaced and does not count. With a limit of 8, 8 bytes
        // held and 2 of them selected, 6 are kept and a double-byte character just fits. A limit
        // of 0 or less means no limit.
        const std::size_t kept =
            Cp932::FromUnicode(text()).size() - Cp932::FromUnicode(selectedText()).size();
        if (kept + BytesOf(character).size() > static_cast<std::size_t>(limitBytes_)) {
            return false;
        }
    }
    insert(character);
    return true;
}

// An empty result is the refusal that callers test for. A typed '?' converts back to itself and
// passes.
std::string CInputChar::BytesOf(const QString& character) {
    std::string bytes = Cp932::FromUnicode(character);
    // A character CP932 cannot hold comes back as '?': refuse it rather than store a '?'.
    if (Cp932::ToUnicode(bytes) != character) {
        return {};
    }
    return bytes;
}

void CInputChar::OfferText(const QString& text, Way /*way*/) {
    // Text the input method commits is taken as the same characters typed: an input method in
    // direct mode, or the compose step of dead keys, commits plain ASCII, which the name fields
    // take in full width only. What a Japanese input method commits (full-width, kana) passes the
    // stand-in unchanged.
    OfferTyped(text);
}

bool CInputChar::TakesBackspace() {
    // Not a mere query for the double-byte types: the test also updates the shared last byte.
    return FilterChar(kBackspace, kModeTyped) != 0;
}

void CInputChar::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    setAttribute(Qt::WA_InputMethodEnabled, TakesComposedText());
    // Queued, because a mouse click that gives the focus sets the cursor after this event and
    // would undo the selection. With all text selected, the first character typed replaces it and
    // the filters treat the field as empty.
    QMetaObject::invokeMethod(this, &QLineEdit::selectAll, Qt::QueuedConnection);
    QWidget* form = parentWidget();
    // The message goes to the host's widget if the parent has a control host, otherwise to the
    // parent itself.
    if (ControlHost* host = ControlHost::Find(form)) {
        form = host->HostWidget();
    }
    AppMessageEvent::Post(form, appmsg::kEditSetFocus);
}

void CInputChar::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Switched off with the focus, so the input method is enabled on a focused field only;
    // SetInputType relies on the same rule.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}
