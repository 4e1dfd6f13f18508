#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class QWidget;

// Takes the display texts of another data file of this program into the running image, without
// opening that file as the current data: the file's head is checked for this program, a data
// file and the served model, then its display-text block replaces the image's.
class CDispCustomDataFile {
public:
    static constexpr std::size_t kHeaderSize = 64;
    static constexpr std::size_t kBlockSize = 8192;

    // Result codes.
    static constexpr int kOk = 0;
    static constexpr int kNotChosen = 1;  // ImportDisplayTexts only: nothing was chosen
    static constexpr int kCannotRead = 1;
    static constexpr int kNotOurFile = 2;
    static constexpr int kWrongModel = 5;
    static constexpr int kNotDataFile = 6;

    using Header = std::array<std::uint8_t, kHeaderSize>;
    using Block = std::array<std::uint8_t, kBlockSize>;

    // The first import object of the run starts the chooser in the data-file folder.
    CDispCustomDataFile();

    // Lets the user choose a data file and takes its display texts: on 0 the image's block is
    // replaced and headerOut holds the file's 64 image-header bytes (for its data version); 1
    // when nothing usable was chosen (no message); otherwise the read's code, already shown.
    int ImportDisplayTexts(QWidget* owner, std::span<std::uint8_t, kHeaderSize> headerOut);
    // 0 when a ".dat" file was chosen; 1 otherwise.
    int ChooseFile(QWidget* owner);
    // Reads the file's display-text block and image-header bytes (the outputs are meaningful on
    // 0 only).
    int ReadDisplayTexts(const QString& path, Block& block, Header& header);
    void ShowResult(QWidget* owner, int code) const;

    const QString& Path() const { return path_; }

private:
    static constexpr std::size_t kForeignHeadSize = 10;

    QString path_;
    QString fileName_;
    std::array<std::uint8_t, kForeignHeadSize> foreignHead_{};
};
