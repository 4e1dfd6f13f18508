#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <string>

#include "core/SharedTextNumbers.h"
#include "platform/FormDialog.h"

class CInputChar;
class QKeyEvent;
class QTableWidget;

// A byte-by-byte view of one area of the radio image: sixteen bytes to a line in hexadecimal and,
// optionally, as characters. Edits go to a work copy; Close writes the copy back when it differs.
class CMemMapDlg : public FormDialog {
    Q_OBJECT

public:
    // The five process-wide windows, one per area of the image.
    static constexpr int kMainImageWindow = 1;
    static constexpr int kCommonAreaWindow = 2;
    static constexpr int kRadioReadOnlyWindow = 3;
    static constexpr int kOptionSummaryWindow = 4;
    static constexpr int kChannelSideWindow = 5;
    static constexpr int kWindowCount = 5;

    static constexpr int kGrid = 1058;
    static constexpr int kCellEditor = 1012;
    static constexpr int kAddressEdit = 1597;
    static constexpr int kAddressText = 2017;
    static constexpr int kCharacterCheck = 1038;
    static constexpr int kCloseButton = 1051;

    static constexpr int kBytesPerLine = 16;
    static constexpr int kSeparatorColumn = 17;
    static constexpr int kFirstCharacterColumn = 18;
    static constexpr int kHexColumnCount = 17;
    static constexpr int kAllColumnCount = 34;

    static constexpr int kCaptionTextNumber = 10018001;
    static constexpr int kCharacterTextNumber = 10018003;
    static constexpr int kCloseTextNumber = text_number::kClose;
    static constexpr int kCommonAreaCaptionText = 10018002;
    static constexpr int kRadioReadOnlyCaptionText = 10018004;
    static constexpr int kOptionSummaryCaptionText = 10018006;
    static constexpr int kChannelSideCaptionText = 10018005;
    static constexpr int kRadioReadOnlyHelpContext = 0xFFFFF;

    // Input types and lengths of the cell editor and the address edit.
    static constexpr int kHexDigits = 2;
    static constexpr int kCharacterLength = 1;
    static constexpr int kAddressDigits = 5;

    explicit CMemMapDlg(QWidget* parent = nullptr);

    // One of the five process-wide windows (kMainImageWindow ... kChannelSideWindow).
    static CMemMapDlg& Window(int number);

    // The first bind fixes the area; image and work must be the same size, a whole number of
    // lines. Later binds change only the views and the caption. Answers 1, or 0 when refused.
    int Bind(std::span<std::uint8_t> image, std::span<std::uint8_t> work, bool characterView,
             bool addressEntry, const std::string& caption = {});
    int BindAt(std::span<std::uint8_t> image, std::span<std::uint8_t> work, bool characterView,
               bool addressEntry, std::uint32_t firstAddress, const std::string& caption = {});
    void SetHelp(bool enabled, int context);
    // 0 at once when nothing is bound; otherwise OK when Close wrote changes back, else Cancel.
    int DoModal();

    bool IsBound() const { return !image_.empty(); }
    std::uint32_t FirstAddress() const { return firstAddress_; }
    bool IsCharacterViewAvailable() const { return characterViewAvailable_; }
    bool IsHelpEnabled() const { return helpEnabled_; }
    int HelpContext() const { return helpContext_; }
    const std::string& Caption() const { return caption_; }
    // Whether the image and work copy are the one buffer (edits then take effect at once).
    bool EditsInPlace() const { return image_.data() == work_.data(); }
    int LineCount() const { return lines_; }
    QTableWidget& Grid() const;

    // Stores a cell's edited text: hex cells take two digits (empty is FF, one digit gets a
    // leading 0), character cells their first character (empty is 0).
    void CommitCellText(int row, int column, const std::string& text);
    // Makes the byte at the typed radio address current; other addresses change nothing.
    void JumpToAddress(const std::string& text);
    void ShowCharacters(bool show);
    // Opens the cell editor on the current cell (the separator column moves on to the first
    // character column instead).
    void BeginEdit();
    bool IsEditing() const { return editing_; }
    CInputChar& CellEditor() const;
    // Writes the work copy back when it differs; answers whether it did.
    bool CommitWork();

protected:
    bool OnCommand(int id, int notification) override;
    // The dialog's keys, seen before the focused control gets them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenWindow();
    bool PreTranslateKey(QWidget* focus, const QKeyEvent& key);
    bool OnGridKey(const QKeyEvent& key);
    bool WrapArrow(int key);
    bool JumpWithinSide(int key, bool control);
    void SwapSides();
    void OnKillFocusCellEdit();
    void SetCellEditorType(int column);
    void SetCurrent(int row, int column);
    bool IsCharacterColumn(int column) const;
    int ByteIndex(int row, int column) const;
    void SetupColumns();
    void FillRows();
    void FitGrid();
    void FillRow(int row);
    void ShowAddress();
    void SetCellText(int row, int column, const QString& text);
    void OnButtonClose();

    std::span<std::uint8_t> image_;
    std::span<std::uint8_t> work_;
    int lines_ = 0;
    std::uint32_t firstAddress_ = 0;
    bool characterViewAvailable_ = false;
    bool characterViewShown_ = false;
    bool addressEntry_ = false;
    std::string caption_;
    int rememberedRow_ = 0;
    int rememberedColumn_ = 1;
    bool busy_ = false;
    bool editing_ = false;
    int editRow_ = 0;
    int editColumn_ = 0;
    bool helpEnabled_ = false;
    int helpContext_ = 0;
    std::string savedCellText_;
};
