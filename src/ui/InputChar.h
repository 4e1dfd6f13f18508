#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/GatedEdit.h"

class QFocusEvent;
class QKeyEvent;

// The text field of every screen: an edit whose typed characters pass the filter of its input
// type. The filters work on the CP932 bytes of each typed character; the length limit counts
// CP932 bytes. Only types 1, 24 and 25 take composed (double-byte) text and keep the input
// method open. Pasted text (whichever way it is pasted) and text the input method commits are
// offered as if typed. Getting the focus selects the whole text and tells the form
// (WM_APP_EDIT_SETFOCUS).
class CInputChar : public CGatedEdit {
    Q_OBJECT

public:
    // Input types.
    static constexpr int kTypeNone = 0;
    static constexpr int kTypeAny = 1;
    static constexpr int kTypeDigits = 2;
    static constexpr int kTypeDecimal = 3;
    static constexpr int kTypeDtmf = 5;
    static constexpr int kTypeHex = 6;
    static constexpr int kTypeAlphaNumeric = 7;
    static constexpr int kTypeUpperText = 10;
    static constexpr int kTypeSignedDigits = 11;
    static constexpr int kTypeDigitsDash = 12;
    static constexpr int kTypeAllowedLetter = 13;
    static constexpr int kTypeAllowedLetterOrDigits = 14;
    static constexpr int kTypeHexNoF = 15;
    static constexpr int kTypeLowDigitsSign = 20;
    static constexpr int kTypeDigitsOrA = 21;
    static constexpr int kTypeMessageText = 22;
    static constexpr int kTypeFileName = 23;
    static constexpr int kTypeDoubleByte = 24;
    static constexpr int kTypeDoubleByteOrKana = 25;
    static constexpr int kTypeDigitsOrC = 30;
    static constexpr int kTypeDigitsOrCO = 31;

    // Filter modes.
    static constexpr int kModeKeyTest = 0;  // IsKeyAccepted: no side effects on the text
    static constexpr int kModeTyped = 1;    // a typed character (or a lead byte)
    static constexpr int kModeTrail = 2;    // the trail byte of a double-byte character
    static constexpr int kModePair = 3;     // a double-byte character: lead << 8 | trail

    static constexpr unsigned kBackspace = 0x08;

    explicit CInputChar(QWidget* parent = nullptr);

    // Sets the input type; a field with the focus tells the platform when the input method starts
    // or stops working in it.
    void SetInputType(int type);
    int GetInputType() const { return inputType_; }

    // The most CP932 bytes the user can type into the field; 0 or less for no limit. Texts set
    // by the program are not cut.
    void SetLimitText(int bytes) { limitBytes_ = bytes; }
    int GetLimitText() const { return limitBytes_; }

    // The strings whose first letters types 13 and 14 accept (CP932 bytes).
    void SetAllowedStrings(std::span<const std::string> strings);
    const std::vector<std::string>& AllowedStrings() const { return allowedStrings_; }

    // Whether a key pressed elsewhere (on a grid cell) should open this field as its editor: the
    // key's character, upper-cased, must pass the filter. Keys without a character, and
    // characters up to the space, are refused.
    int IsKeyAccepted(const QKeyEvent& event);

    // The filter: nonzero to accept one byte (or, in mode 3, one byte pair) in a mode. Types
    // without a filter of their own answer the mode itself.
    virtual int FilterChar(unsigned character, int mode);

    // The filter of types 13 and 14 on its own, for fields that keep their own string list.
    int FilterAllowedStrings(unsigned character, int mode, std::span<const std::string> strings,
                             int type);

    // Offers one typed character (one Unicode character, possibly two UTF-16 units) to the
    // field, as a key press would; answers whether it was inserted.
    bool TypeCharacter(const QString& character);

    // The decimal point of the C library's locale, taken when the field was made.
    char DecimalPoint() const { return decimalPoint_; }

protected:
    // The character handler: filters and inserts one character.
    virtual bool OnChar(const QString& character);

    // Whether the text is empty or wholly selected.
    bool IsEmptyOrWhollySelected() const;
    // Whether the field's text contains the ASCII character.
    bool TextContains(char character) const;
    // Whether the input method works in fields of the current type.
    bool TakesComposedText() const override;
    // Whether the field takes only what the input method delivers (the name fields), so that
    // typed, pasted and committed text first goes through the input method's stand-in.
    bool OpensInputMethodOnly() const;
    // Offers typed, pasted or committed text to the field character by character, through the
    // input method's stand-in where the field takes only its characters, each character CP932
    // holds under another code point as that one; answers whether any went in.
    bool OfferTyped(const QString& typed);
    // Inserts the character in place of the selection when the byte limit allows it.
    bool InsertWithinLimit(const QString& character);
    // The double-byte test of one byte in one mode. The lead byte last tested is shared with
    // every field: after an extension's lead byte, its trail byte is refused too, wherever it
    // arrives.
    int TestDoubleByte(unsigned byte, int mode);
    // Lead then trail byte, both always tested so that the shared state moves as for two bytes.
    int TestDoubleBytePair(unsigned pair);
    // The lower-case letter refused in favour of its upper-case form, to be typed next.
    void ResendUpperCase(unsigned character, int mode);

    void OfferText(const QString& text, Way way) override;
    bool TakesBackspace() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int FilterByType(unsigned character, int mode);
    int FilterDecimal(unsigned character);
    int FilterDigitsOrLetters(unsigned character, int mode, std::string_view letters,
                              char digitBlocker);
    int FilterMessageText(unsigned character, int mode);
    int FilterDoubleByteOrKana(unsigned character, int mode);
    int UpperCasedFrom(std::string_view accepted, unsigned character, int mode);
    // The character's CP932 bytes; empty when CP932 cannot hold it.
    static std::string BytesOf(const QString& character);

    int inputType_ = kTypeNone;
    int limitBytes_ = 0;
    std::vector<std::string> allowedStrings_;
    char decimalPoint_ = '.';
    unsigned pendingUpperCase_ = 0;
};
