#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <string>

#include "platform/FormDialog.h"

class QTableWidget;

// A byte-by-byte view of one area of the radio image: sixteen bytes to a line in hexadecimal and,
// optionally, as characters. Edits go to a work copy; Close writes the copy back when it differs.
class CMemMapDlg : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kGrid = 1058;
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
    static constexpr int kCloseTextNumber = 10002003;

    explicit CMemMapDlg(QWidget* parent = nullptr);

    // The first bind fixes the area; image and work must be the same size, a whole number of
    // lines. Later binds change only the views and the caption. Answers 1, or 0 when refused.
    int Bind(std::span<std::uint8_t> image, std::span<std::uint8_t> work, bool characterView,
             bool addressEntry, const std::string& caption = {});
    int BindAt(std::span<std::uint8_t> image, std::span<std::uint8_t> work, bool characterView,
               bool addressEntry, std::uint32_t firstAddress, const std::string& caption = {});
    // 0 at once when nothing is bound; otherwise OK when Close wrote changes back, else Cancel.
    int DoModal();

    int LineCount() const { return lines_; }
    QTableWidget& Grid() const;

    // Stores a cell's edited text: hex cells take two digits (empty is FF, one digit gets a
    // leading 0), character cells their first character (empty is 0).
    void CommitCellText(int row, int column, const std::string& text);
    // Makes the byte at the typed radio address current; other addresses change nothing.
    void JumpToAddress(const std::string& text);
    void ShowCharacters(bool show);
    // Writes the work copy back when it differs; answers whether it did.
    bool CommitWork();

protected:
    void OnInitDialog() override;
    bool OnCommand(int id, int notification) override;

private:
    int ByteIndex(int row, int column) const;
    void SetupColumns();
    void FillRows();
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
};
