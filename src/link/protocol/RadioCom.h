#pragma once

#include <QDateTime>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "link/protocol/EncryptCom.h"

class QWidget;

// The programming protocol spoken with the radio over the one serial port of the program: the
// baud search, the identification that agrees the session key, the block and area reads and
// writes of the radio's memories, passwords, information commands and the end of programming.
//
// Results: 0 success, 1 a failure of the link or the exchange, 2 a refusal by the radio (the
// block read has a few codes of its own). The ...OrReport wrappers and the identification checks
// show their failure in a message box over the calling dialog, end the programming mode and
// close the port before they answer.
class CRadioCom : public CEncryptCom {
public:
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kRefused = 2;

    // What ReadBlock answers besides kOk and kFailed (after three tries).
    static constexpr int kReadBlockCommandNotSent = 2;
    static constexpr int kReadBlockNumberNotSent = 3;
    static constexpr int kReadBlockAckNotSent = 8;
    static constexpr int kReadBlockAckAnswered =
        10;  // the radio answered our ACK with another byte
    static constexpr int kReadBlockNakNotSent = 11;
    static constexpr int kReadBlockNakAnswered =
        13;  // the radio answered our NAK with another byte

    // Control bytes.
    static constexpr std::uint8_t kAck = 0x06;
    static constexpr std::uint8_t kNak = 0x15;
    static constexpr std::uint8_t kConnectAnswer = 0x16;
    static constexpr std::uint8_t kInfoReplyMark = 0x55;

    // Commands.
    static constexpr std::uint8_t kCmdIdentify = 0x02;
    static constexpr std::uint8_t kCmdWritePassword = 0x03;
    static constexpr std::uint8_t kCmdReadPassword = 0x04;
    static constexpr std::uint8_t kCmdBeginBlockWrite = 0x2C;
    static constexpr std::uint8_t kCmdVerifyPassword = 0x2D;
    static constexpr std::uint8_t kCmdEnd = 0x45;
    static constexpr std::uint8_t kCmdProgramInfo = 0x50;
    static constexpr std::uint8_t kCmdReadBlock = 0x52;
    static constexpr std::uint8_t kCmdReadArea = 0x53;
    static constexpr std::uint8_t kCmdReadBlockAlternate = 0x54;
    static constexpr std::uint8_t kCmdWriteBlock = 0x57;  // also the reply that carries a block
    static constexpr std::uint8_t kCmdWriteArea = 0x58;   // also the reply that carries an area
    static constexpr std::uint8_t kCmdWriteBlockAlternate = 0x59;
    static constexpr std::uint8_t kCmdFillBlock = 0x5A;
    static constexpr std::uint8_t kCmdDateTime = 0x5F;
    static constexpr std::uint8_t kCmdRadioWord = 0x7C;
    static constexpr std::uint8_t kCmdAbort = 0xE7;
    static constexpr std::string_view kProgramRequest = "PROGRAM";
    static constexpr std::string_view kUrkRequest = "URK";
    static constexpr std::string_view kUrcRequest = "URC";
    static constexpr std::array<std::uint8_t, 2> kBeginBlockWriteArguments{0x00, 0xFF};

    // Sizes.
    static constexpr int kDefaultBlockSize = 256;
    static constexpr int kMaxBlockSize = 0x10000;
    static constexpr std::size_t kIdentificationSize = 48;
    static constexpr std::size_t kModelInfoSize = 16;
    static constexpr std::size_t kKeyMaterialOffset = 32;
    static constexpr std::size_t kKeyMaterialSize = 12;
    static constexpr std::size_t kProgramInfoSize = 12;
    static constexpr std::size_t kUrkDataSize = 32;
    static constexpr std::size_t kUrcDataSize = 9;
    static constexpr std::size_t kRadioWordSize = 2;
    static constexpr std::size_t kPasswordSize = 6;
    static constexpr std::size_t kDateTimeSize = 6;
    static constexpr std::size_t kMaxAreaLength = 256;
    static constexpr int kMaxTries = 3;

    // The read time-out of a connection.
    static constexpr std::uint32_t kConnectedReadTimeoutMs = 550;

    // Message texts.
    static constexpr int kTextPortError = 10026002;
    static constexpr int kTextCommError = 10026003;
    static constexpr int kTextWrongRadio = 10026004;
    static constexpr int kTextOtherModelData = 10026007;
    static constexpr int kTextFirstTypeRadio = 10026027;
    static constexpr int kTextOptionWord = 10026104;
    static constexpr int kTextOtherMarketRadio = 10026160;

    using ModelInfoBuffer = std::span<std::uint8_t, kModelInfoSize>;
    using Password = std::span<const std::uint8_t, kPasswordSize>;

    static CRadioCom& Instance();

    using CEncryptCom::CEncryptCom;

    void SetBlockSize(int size);
    int GetBlockSize() const { return blockSize_; }
    // The last identification reply: bytes 0-15 the radio's model information, 32-43 the key
    // material.
    std::span<const std::uint8_t, kIdentificationSize> GetIdentification() const {
        return identification_;
    }

    // ---- Connection.

    // Finds the radio's rate; on success the link runs at 19200 baud with a 550 ms time-out.
    int ConnectRadio();
    // Reads the identification into the buffer and agrees the session key.
    int ReadIdentification(ModelInfoBuffer modelInfo);
    std::uint8_t GetIdentificationSum() const;
    // The seed byte sent to the radio: with the encrypt mode on, minute plus second of the local
    // time; otherwise the identification sum, which makes the key 0.
    static std::uint8_t MakeSessionSeed(int encryptMode, const QDateTime& localTime,
                                        std::uint8_t identificationSum);
    // Ends the programming mode; a second try goes at 9600 baud.
    int EndProgramming();
    // Ends the programming mode and closes the port, both whatever the other did; answers whether
    // both went well.
    bool EndAndClose();
    // Ends the programming mode after a failed write step.
    int AbortProgramming();

    // ---- Memory.

    // commandSet 0 uses the usual commands, any other the alternate ones.
    int ReadBlock(std::span<std::uint8_t> buffer, std::uint16_t block, int commandSet = 0);
    int WriteBlock(std::span<const std::uint8_t> buffer, std::uint16_t block, int commandSet = 0);
    // length 1 to 256 bytes of the second memory.
    int ReadArea(std::span<std::uint8_t> buffer, std::uint16_t address, std::size_t length);
    int WriteArea(std::span<const std::uint8_t> buffer, std::uint16_t address, std::size_t length);
    int BeginBlockWrite();

    // ---- Passwords: 0 accepted, 1 link failure, 2 refused.

    int VerifyPassword(Password password);
    int SendReadPassword(Password password);
    int SendWritePassword(Password password);

    // ---- Information.

    int ReadUrk(std::span<std::uint8_t, kUrkDataSize> data);
    int ReadUrc(std::span<std::uint8_t, kUrcDataSize> data);
    static std::array<std::uint8_t, kDateTimeSize> MakeDateTimeBytes(const QDateTime& time);
    // Two bytes as four upper-case hexadecimal digits, first byte first.
    static std::string WordToHex(std::span<const std::uint8_t, kRadioWordSize> word);

    // ---- Reporting wrappers: on failure they show the communication message, end the
    // programming mode, close the port and answer 1.

    int ConnectOrReport(QWidget* owner);
    int ReadProgramInfo(QWidget* owner);
    int ReadProgramInfo(QWidget* owner, std::span<std::uint8_t, kProgramInfoSize> info);
    int ReadUrkOrReport(QWidget* owner, std::span<std::uint8_t, kUrkDataSize> data);
    int ReadUrcOrReport(QWidget* owner, std::span<std::uint8_t, kUrcDataSize> data);
    int ReadRadioWord(QWidget* owner, std::span<std::uint8_t, kRadioWordSize> word);
    int SendDateTime(QWidget* owner);
    int ReadBlockOrReport(QWidget* owner, std::span<std::uint8_t> buffer, std::uint16_t block);

    // Opens the port afresh (closing it first); false after the port error was shown.
    bool OpenPortOrReport(QWidget* owner);
    void ReportPortError(QWidget* owner);
    // Answers 2, which the retry loops around it take as "do not retry".
    int ReportCommError(QWidget* owner);
    void ReportWrongRadio(QWidget* owner);
    void ReportFirstTypeRadio(QWidget* owner);
    void ReportOtherMarketRadio(QWidget* owner);
    void ReportOptionWord(QWidget* owner);

    // ---- Identification with the model checks: 0 accepted, 1 refused or failed (reported,
    // programming ended, port closed). Each leaves the radio's model information in the buffer.

    static constexpr int kEncryptModeOn = 1;
    void SetEncryptMode(int mode) { encryptMode_ = mode; }

    int IdentifyAndCheckModel(QWidget* owner, ModelInfoBuffer modelInfo);
    int IdentifyForRead(QWidget* owner, ModelInfoBuffer modelInfo);
    int IdentifyForWrite(QWidget* owner, ModelInfoBuffer modelInfo);
    int IdentifyForInfo(QWidget* owner, ModelInfoBuffer modelInfo);

private:
    enum class SearchOutcome { Found, NoAnswer, LineNotClear, WriteFailed };

    bool ReadByte(std::uint8_t& byte);
    // Writes the frame and reads one byte within the given time-out, the time-out in force
    // restored afterwards; false when the frame did not go or nothing came.
    bool SendAndAwait(std::span<const std::uint8_t> frame, std::uint32_t timeoutMs,
                      std::uint8_t& answer);
    int SendPassword(std::uint8_t command, Password password, std::chrono::milliseconds pause);
    SearchOutcome SearchRate(std::string_view rate, std::uint32_t waitMs, const std::string& tail);
    int AwaitConnectAck(const std::string& tail, std::uint32_t savedTimeout);
    int FailConnect(const std::string& tail, std::uint32_t savedTimeout);
    int ReadBlockTry(std::span<std::uint8_t> block, const std::array<std::uint8_t, 2>& number,
                     std::uint8_t command, bool& retry);
    // Reads an information reply: the mark, the data bytes and their sum.
    int ReadMarkedReply(std::string_view request, std::span<std::uint8_t> data);
    int ExchangeProgramInfo(std::span<std::uint8_t, kProgramInfoSize> info);
    int ExchangeRadioWord(std::span<std::uint8_t, kRadioWordSize> word);
    int ExchangeDateTime();
    // Shows the communication message, ends and closes; answers 1.
    int FailWithCommError(QWidget* owner);
    int IdentifyOrReport(QWidget* owner, ModelInfoBuffer modelInfo);
    void ShowError(QWidget* owner, int textNumber);

    // Questions on a radio's model information this model answers with a constant.
    static bool IsOtherMarketRadio(std::span<const std::uint8_t, kModelInfoSize> modelInfo);
    static bool ChecksModelIdentityBeforeWrite();

    // The application's encrypt mode, which it hands over when it starts; a link used without the
    // application (a measuring program) keeps the start value, on.
    int encryptMode_ = kEncryptModeOn;
    int blockSize_ = kDefaultBlockSize;
    std::array<std::uint8_t, kIdentificationSize> identification_{};
};
