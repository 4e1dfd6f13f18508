/*
 * Checks the commands that surround the data transfers: passwords, information requests, the calls
 * that report errors to the user, and the decision whether a connected radio may be used. Plain
 * commands only return a code. Their reporting counterparts also show a box over the owner window,
 * send the end command and close the port. The identification checks run from a table: model
 * information is planted in the simulator, one of four checks is called, and the code, the box
 * shown and the state of the link are compared.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QWidget>

#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RadioLinkFixture.h"
#include "core/Language.h"
#include "model/RadioModel.h"
#include "platform/MessageBoxStyle.h"
#include "support/ScriptedModalPresenter.h"

namespace {

using Fault = RadioSimulator::Fault;
using Stage = RadioSimulator::Stage;
using ModelInfo = std::array<std::uint8_t, CRadioCom::kModelInfoSize>;
using Password = std::array<std::uint8_t, CRadioCom::kPasswordSize>;

// Passwords, information commands, the reporting wrappers and the identification checks.
class RadioComReportTest : public RadioLinkFixture {
protected:
    // The count-th box shown was this error box over the owner.
    void ExpectErrorBox(std::size_t count, int textNumber, const char* name) {
        // An ASSERT here leaves only this helper, not the calling test, but it keeps back() from
        // being called on an empty list. An exact count also shows that the last action added one
        // box and no more.
        ASSERT_EQ(Boxes().size(), count) << name;
        EXPECT_EQ(Boxes().back().text, Text(textNumber)) << name;
        EXPECT_EQ(Boxes().back().caption, Text(10025001)) << name;
        EXPECT_EQ(Boxes().back().style, msgbox::kIconError) << name;
        EXPECT_EQ(Boxes().back().owner, &owner) << name;
    }

    QWidget owner;
};

// Each command goes through the same three steps: the right password is accepted, one that differs
// in its third digit is refused, and silence is a failure distinct from refusal.
TEST_F(RadioComReportTest, PasswordsGoOnTheLineAsTyped) {
    const Password typed{'1', '2', '3', 0, 0, 0};  // three digits, zero-padded
    struct Case {
        const char* name;
        std::function<int(CRadioCom::Password)> send;
        std::uint8_t command;
        // Milliseconds that an accepted password takes. Verifying includes a pause of 50, the
        // other two none.
        std::uint32_t pause;
    };
    const Case cases[] = {
        {"verify", [](auto p) { return Com().VerifyPassword(p); }, CRadioCom::kCmdVerifyPassword,
         50},
        {"read", [](auto p) { return Com().SendReadPassword(p); }, CRadioCom::kCmdReadPassword, 0},
        {"write", [](auto p) { return Com().SendWritePassword(p); }, CRadioCom::kCmdWritePassword,
         0},
    };
    for (const Case& test : cases) {
        radio = RadioSimulator();
        radio.SetPassword(typed);
        ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
        const std::uint32_t start = Now();
        EXPECT_EQ(test.send(typed), CRadioCom::kOk) << test.name;
        EXPECT_EQ(Now() - start, test.pause) << test.name;
        // The command and all six password bytes, padding included, with no sum after them.
        EXPECT_EQ(LastRequest(), (Bytes{test.command, '1', '2', '3', 0, 0, 0})) << test.name;
        EXPECT_EQ(test.send(Password{'1', '2', '4', 0, 0, 0}), CRadioCom::kRefused) << test.name;
        // Injected only now, so that the two sends above are answered normally and the third one
        // meets the silence.
        radio.Inject({.command = test.command, .fault = Fault::Silence});
        EXPECT_EQ(test.send(typed), CRadioCom::kFailed) << test.name;
        Com().SetPortOpen(false);
    }
}

TEST_F(RadioComReportTest, AnEmptyPasswordAsksWhetherTheRadioHasOne) {
    // Six bytes of 0xFF stand for no password, unlike the zero padding of a typed one. The radio
    // accepts them while it has none and refuses them once one is set, even within the same
    // connection.
    const Password empty{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
    EXPECT_EQ(Com().VerifyPassword(empty), CRadioCom::kOk);
    radio.SetPassword(Password{'9', 0, 0, 0, 0, 0});
    EXPECT_EQ(Com().VerifyPassword(empty), CRadioCom::kRefused);
}

TEST_F(RadioComReportTest, InformationCommandsCopyTheirReplies) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
    std::array<std::uint8_t, CRadioCom::kProgramInfoSize> info{};
    ASSERT_EQ(Com().ReadProgramInfo(&owner, info), CRadioCom::kOk);
    EXPECT_EQ(std::string(info.begin(), info.begin() + 8), "K1.02.03");
    // The buffer is optional. The exchange still has to succeed when nobody wants the data.
    EXPECT_EQ(Com().ReadProgramInfo(&owner), CRadioCom::kOk) << "without a buffer";

    std::array<std::uint8_t, CRadioCom::kUrkDataSize> urk{};
    ASSERT_EQ(Com().ReadUrk(urk), CRadioCom::kOk);
    // The first twelve characters, with four spaces after the name. The padding is handed on and
    // not trimmed.
    EXPECT_EQ(std::string(urk.begin(), urk.begin() + 12), "HVN-R716    ");
    EXPECT_EQ(LastRequest(), (Bytes{'U', 'R', 'K'}));
    std::array<std::uint8_t, CRadioCom::kUrcDataSize> urc{};
    ASSERT_EQ(Com().ReadUrcOrReport(&owner, urc), CRadioCom::kOk);
    EXPECT_EQ(std::string(urc.begin(), urc.end()), "URC-TEXT1");

    // The radio word may take up to four seconds.
    radio.Inject({.command = CRadioCom::kCmdRadioWord, .fault = Fault::Slow, .delayMs = 3900});
    std::array<std::uint8_t, CRadioCom::kRadioWordSize> word{};
    ASSERT_EQ(Com().ReadRadioWord(&owner, word), CRadioCom::kOk);
    EXPECT_EQ(CRadioCom::WordToHex(word), "3AC5");
    // The longer wait belongs to the radio word alone, so the connected time-out must be back
    // afterwards.
    EXPECT_EQ(Com().GetReadTimeout(), CRadioCom::kConnectedReadTimeoutMs);

    // The clock is set first because SendDateTime takes the time from it and not from an argument.
    // The year goes out as its distance from 2000, so 2027 is sent as 27.
    test_objects::Clock().SetLocalTime(QDateTime(QDate(2027, 3, 5), QTime(14, 7, 9)));
    ASSERT_EQ(Com().SendDateTime(&owner), CRadioCom::kOk);
    EXPECT_EQ(radio.LastDateTime(), (std::array<std::uint8_t, 6>{27, 3, 5, 14, 7, 9}));
    // The reporting calls were given an owner throughout, and success must leave no box behind.
    EXPECT_TRUE(Boxes().empty());
}

// Data reaches the caller only once the whole exchange has succeeded. Even when the reply itself
// arrives intact, a NAK to our ACK must keep it back.
TEST_F(RadioComReportTest, InformationRepliesAreChecked) {
    struct Case {
        const char* name;
        RadioSimulator::FaultRule rule;
    };
    // Rules match on the first byte of a request, here the 'U' with which the URC command begins.
    // URK begins with it as well, so the same rule would strike either.
    const Case cases[] = {
        {"bad sum", {.command = 'U', .fault = Fault::BadSum}},
        {"no mark", {.command = 'U', .fault = Fault::Garbage}},
        {"our ACK refused", {.command = 'U', .fault = Fault::Nak, .stage = Stage::Handshake}},
        {"no reply", {.command = 'U', .fault = Fault::Silence}},
    };
    for (const Case& test : cases) {
        radio = RadioSimulator();
        radio.Inject(test.rule);
        ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
        std::array<std::uint8_t, CRadioCom::kUrcDataSize> urc{};
        // A marker value, so that data copied before the checks were over would be noticed.
        urc.fill(0xEE);
        EXPECT_EQ(Com().ReadUrc(urc), CRadioCom::kFailed) << test.name;
        EXPECT_EQ(urc[0], 0xEE) << test.name << ": nothing copied";
        Com().SetPortOpen(false);
    }
}

TEST_F(RadioComReportTest, SmallFormats) {
    struct DateCase {
        QDateTime time;
        std::array<std::uint8_t, 6> bytes;
    };
    // The year byte holds the year less 2000. The first and last values that fit are 2000 as 0 and
    // 2255 as 255. Month, day, hour, minute and second follow as plain numbers.
    const DateCase dates[] = {
        {QDateTime(QDate(2027, 3, 5), QTime(14, 7, 9)), {27, 3, 5, 14, 7, 9}},
        {QDateTime(QDate(2000, 12, 31), QTime(23, 59, 59)), {0, 12, 31, 23, 59, 59}},
        {QDateTime(QDate(2255, 1, 1), QTime(0, 0, 0)), {255, 1, 1, 0, 0, 0}},
    };
    for (const DateCase& test : dates) {
        EXPECT_EQ(CRadioCom::MakeDateTimeBytes(test.time), test.bytes)
            << test.time.toString().toStdString();
    }
    // The first byte gives the first two digits, in capitals and with leading zeros kept: 0x0F,
    // 0xA0 becomes "0FA0". The two arrays are matched by index and have to stay in step.
    const std::array<std::uint8_t, 2> words[] = {{0x00, 0x00}, {0x0F, 0xA0}, {0xFF, 0x01}};
    const char* texts[] = {"0000", "0FA0", "FF01"};
    for (std::size_t index = 0; index < std::size(words); ++index) {
        EXPECT_EQ(CRadioCom::WordToHex(words[index]), texts[index]);
    }
}

// Runs the reporting calls into one failure each and expects the same ending from all of them:
// kFailed, one error box, the end command as the last thing sent, and a closed port.
TEST_F(RadioComReportTest, WrappersReportEndAndClose) {
    struct Case {
        const char* name;
        RadioSimulator::FaultRule rule;
        std::function<int(QWidget*)> call;
    };
    // These buffers are declared ahead of the table because its lambdas hold them by reference.
    std::array<std::uint8_t, CRadioCom::kUrkDataSize> urk{};
    std::array<std::uint8_t, CRadioCom::kUrcDataSize> urc{};
    std::array<std::uint8_t, CRadioCom::kRadioWordSize> word{};
    std::array<std::uint8_t, RadioSimulator::kBlockSize> block{};
    // One fault is enough for most rows. The block row needs three, since a block read asks again
    // after silence and would succeed on the second or third try.
    const Case cases[] = {
        {"program info",
         {.command = CRadioCom::kCmdProgramInfo, .fault = Fault::Silence},
         [](QWidget* w) { return Com().ReadProgramInfo(w); }},
        {"urk",
         {.command = 'U', .fault = Fault::BadSum},
         [&](QWidget* w) { return Com().ReadUrkOrReport(w, urk); }},
        {"urc",
         {.command = 'U', .fault = Fault::Garbage},
         [&](QWidget* w) { return Com().ReadUrcOrReport(w, urc); }},
        {"radio word",
         {.command = CRadioCom::kCmdRadioWord, .fault = Fault::Silence},
         [&](QWidget* w) { return Com().ReadRadioWord(w, word); }},
        {"date and time",
         {.command = CRadioCom::kCmdDateTime, .fault = Fault::Nak},
         [](QWidget* w) { return Com().SendDateTime(w); }},
        {"block",
         {.command = CRadioCom::kCmdReadBlock, .fault = Fault::Silence, .times = 3},
         [&](QWidget* w) { return Com().ReadBlockOrReport(w, block, 0); }},
        {"identification",
         {.command = CRadioCom::kCmdIdentify, .fault = Fault::Nak, .stage = Stage::Handshake},
         [](QWidget* w) {
             ModelInfo info{};
             return Com().IdentifyForRead(w, info);
         }},
    };
    // The list of boxes is not cleared between cases, so the expected count grows by one each
    // time.
    std::size_t shown = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        radio = RadioSimulator();
        radio.Inject(test.rule);
        ASSERT_NO_FATAL_FAILURE(Connect());
        // The identification row must skip this step. Its fault would otherwise strike here, in
        // the plain call that shows no box, and be used up before the wrapper under test runs.
        if (test.rule.command != CRadioCom::kCmdIdentify) {
            ModelInfo info{};
            ASSERT_EQ(Com().ReadIdentification(info), CRadioCom::kOk);
        }
        EXPECT_EQ(test.call(&owner), CRadioCom::kFailed) << test.name;
        ExpectErrorBox(++shown, CRadioCom::kTextCommError, test.name);
        // The end command has to go out before the port closes, otherwise the radio would stay in
        // programming mode.
        EXPECT_EQ(LastRequest(), Bytes{CRadioCom::kCmdEnd}) << test.name;
        EXPECT_FALSE(radio.IsConnected()) << test.name << ": the radio left programming mode";
        EXPECT_FALSE(Com().IsPortOpen()) << test.name;
    }
}

TEST_F(RadioComReportTest, ANotFoundRadioIsReportedAndThePortClosed) {
    // Moves the radio to a rate at which the search does not find it, so the connection fails
    // without any injected fault. The port is opened by hand because the failing connect is itself
    // the subject.
    radio.SetSearchBaud(115200);
    ASSERT_TRUE(Com().SetPortOpen(true));
    EXPECT_EQ(Com().ConnectOrReport(&owner), CRadioCom::kFailed);
    ExpectErrorBox(1, CRadioCom::kTextCommError, "connect");
    EXPECT_FALSE(Com().IsPortOpen());
}

TEST_F(RadioComReportTest, ReportBoxes) {
    // Needs no radio, as these calls only show boxes. This one also returns a code, and kRefused
    // tells the caller not to try again.
    EXPECT_EQ(Com().ReportCommError(&owner), CRadioCom::kRefused) << "no retry";
    Com().ReportPortError(&owner);
    Com().ReportWrongRadio(&owner);
    Com().ReportFirstTypeRadio(&owner);
    Com().ReportOtherMarketRadio(&owner);
    Com().ReportOptionWord(&owner);
    // In the order of the calls above, as boxes are matched by position.
    const int texts[] = {10026003, 10026002, 10026004, 10026027, 10026160, 10026104};
    ASSERT_EQ(Boxes().size(), std::size(texts));
    for (std::size_t index = 0; index < std::size(texts); ++index) {
        EXPECT_EQ(Boxes()[index].text, Text(texts[index]));
        EXPECT_EQ(Boxes()[index].caption, Text(10025001));
        EXPECT_EQ(Boxes()[index].style, msgbox::kIconError);
        EXPECT_EQ(Boxes()[index].owner, &owner);
        EXPECT_FALSE(Boxes()[index].text.startsWith("Text ")) << "a real text";
    }
}

// ---- Identification checks.

enum class Check { Model, Read, Write, Info };

// One row of the identification table: what the radio says about itself, which check is asked, how
// the user answers if there is a question, and what must come of it.
struct IdentifyCase {
    const char* name;
    Check check;
    ModelInfo radioInfo;
    // Left at 0 where no question is expected, so nothing is scripted for the box.
    int answer;  // to the model question, when one is asked
    int result;
    // Number of the single text expected, be it an error or the question itself.
    int message;  // 0: none
};

// The reference the other values vary, and the model that the loaded data is set to. Bytes 0 to 7
// hold the name; the variations below touch bytes 10 to 13 or the name.
constexpr ModelInfo kServed{'P',  'H',  'V',  'N',  'R',  '7',  '1',  '6',
                            0xFF, 0xFF, 0x00, 0x08, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr ModelInfo kAlternate{'P',  'U',  'W',  '3',  '9',  '2',  '5',  ' ',
                               0xFF, 0xFF, 0x00, 0x07, 0xFF, 0xFF, 0xFF, 0xFF};
// Differs from kServed in bytes 12 and 13, 0x01 0x00 in place of 0xFF 0xFF. That alone makes a
// read refuse it, with a message of its own.
constexpr ModelInfo kWithOption{'P',  'H',  'V',  'N',  'R',  '7',  '1',  '6',
                                0xFF, 0xFF, 0x00, 0x08, 0x01, 0x00, 0xFF, 0xFF};
// Differs from kServed only in byte 11, 0x09 in place of 0x08. A read refuses it outright, while a
// write leaves the decision to the user.
constexpr ModelInfo kOtherFrequency{'P',  'H',  'V',  'N',  'R',  '7',  '1',  '6',
                                    0xFF, 0xFF, 0x00, 0x09, 0xFF, 0xFF, 0xFF, 0xFF};
// Differs from kServed only in byte 10, 0x03 in place of 0x00. Writing is refused, yet the
// information check accepts it.
constexpr ModelInfo kOtherVariant{'P',  'H',  'V',  'N',  'R',  '7',  '1',  '6',
                                  0xFF, 0xFF, 0x03, 0x08, 0xFF, 0xFF, 0xFF, 0xFF};
// Only the first letter differs, which is enough for each of the four checks to refuse it.
constexpr ModelInfo kUnknown{'X',  'H',  'V',  'N',  'R',  '7',  '1',  '6',
                             0xFF, 0xFF, 0x00, 0x08, 0xFF, 0xFF, 0xFF, 0xFF};

class RadioComIdentifyTest : public RadioComReportTest,
                             public testing::WithParamInterface<IdentifyCase> {};

TEST_P(RadioComIdentifyTest, AcceptsOrRefusesTheRadio) {
    const IdentifyCase& test = GetParam();
    // The model object is shared, so it is set afresh here and a case does not depend on what ran
    // before it. The write check compares the radio with this loaded data.
    CRadioModel::Instance().SetDefaultModelInfo();  // the loaded data: the served model
    // Written straight into the simulator before connecting, so the identification that follows
    // already reports these bytes.
    std::copy(test.radioInfo.begin(), test.radioInfo.end(), radio.ModelInfo().begin());
    if (test.answer != 0) {
        test_objects::Modal().AnswerNext(test.answer);
    }
    ASSERT_NO_FATAL_FAILURE(Connect());
    ModelInfo info{};
    // A value that no row expects, so a check left out of the switch could not pass by chance.
    int result = -1;
    switch (test.check) {
        case Check::Model:
            result = Com().IdentifyAndCheckModel(&owner, info);
            break;
        case Check::Read:
            result = Com().IdentifyForRead(&owner, info);
            break;
        case Check::Write:
            result = Com().IdentifyForWrite(&owner, info);
            break;
        case Check::Info:
            result = Com().IdentifyForInfo(&owner, info);
            break;
    }
    EXPECT_EQ(result, test.result);
    // Holds for refused radios too, so the caller can still see which radio it was.
    EXPECT_EQ(info, test.radioInfo) << "the radio's model information is handed back";
    if (test.message == 0) {
        EXPECT_TRUE(Boxes().empty());
    } else {
        // Exactly one box, also when the user cancels the question: no error box may follow it.
        ASSERT_EQ(Boxes().size(), 1U);
        EXPECT_EQ(Boxes().front().text, Text(test.message));
    }
    // A refused radio is out of programming mode and the port closed.
    EXPECT_EQ(Com().IsPortOpen(), test.result == CRadioCom::kOk);
    EXPECT_EQ(radio.IsConnected(), test.result == CRadioCom::kOk);
}

// The checks differ in strictness. For the alternate type a read is refused with its own text,
// while write and info accept it. For another frequency a write asks first, and the link survives
// only if the answer is OK.
INSTANTIATE_TEST_SUITE_P(
    Radios, RadioComIdentifyTest,
    testing::Values(
        IdentifyCase{"model ok", Check::Model, kServed, 0, 0, 0},
        IdentifyCase{"model other frequency", Check::Model, kOtherFrequency, 0, 1, 10026004},
        IdentifyCase{"model unknown", Check::Model, kUnknown, 0, 1, 10026004},
        IdentifyCase{"read ok", Check::Read, kServed, 0, 0, 0},
        IdentifyCase{"read alternate type", Check::Read, kAlternate, 0, 1, 10026027},
        IdentifyCase{"read with option", Check::Read, kWithOption, 0, 1, 10026104},
        IdentifyCase{"read other frequency", Check::Read, kOtherFrequency, 0, 1, 10026004},
        IdentifyCase{"read unknown", Check::Read, kUnknown, 0, 1, 10026004},
        IdentifyCase{"write same model", Check::Write, kServed, 0, 0, 0},
        IdentifyCase{"write alternate type", Check::Write, kAlternate, 0, 0, 0},
        IdentifyCase{"write other frequency, ok", Check::Write, kOtherFrequency, msgbox::kIdOk, 0,
                     10026007},
        IdentifyCase{"write other frequency, cancel", Check::Write, kOtherFrequency,
                     msgbox::kIdCancel, 1, 10026007},
        IdentifyCase{"write other variant", Check::Write, kOtherVariant, 0, 1, 10026004},
        IdentifyCase{"write unknown", Check::Write, kUnknown, 0, 1, 10026004},
        IdentifyCase{"info served", Check::Info, kServed, 0, 0, 0},
        IdentifyCase{"info other variant", Check::Info, kOtherVariant, 0, 0, 0},
        IdentifyCase{"info alternate type", Check::Info, kAlternate, 0, 0, 0},
        IdentifyCase{"info unknown", Check::Info, kUnknown, 0, 1, 10026004}),
    [](const testing::TestParamInfo<IdentifyCase>& param) {
        // Test names in googletest may hold only letters, digits and underscores, and must be
        // unique within the suite. "write other frequency, ok" becomes
        // "write_other_frequency__ok", so row names must still differ after this change.
        std::string name = param.param.name;
        for (char& character : name) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(character))) {
                character = '_';
            }
        }
        return name;
    });

}  // namespace
