/*
 * Holds the default display texts of three tables and turns a grid row into the bytes of its slot
 * in the DisplayCustomBlock and back. A table row gives the slot, offset, length and kind; RowSlot
 * finds the 16 bytes, and the kind decides how GetRowValueText builds the text and how
 * StoreRowText lays it out. The value, edit and store calls go through ShownRow and so act on
 * shown rows only, while labels, defaults and RowSlot accept hidden rows too. No text is cached
 * here: each call works on the block that CMemory holds.
 */
#include "rules/features/DispCustomViewRules.h"

#include <algorithm>
#include <array>

#include "core/Language.h"
#include "model/Memory.h"

namespace {

using Row = CDispCustomViewRules::DisplayTextRow;

// Each row: offset and length of the text within its slot, its kind, its slot within the table
// and its default text. "%" marks the places the radio fills in; 0xAB and 0xBB are the radio's
// record marks, 0xB0 its degree sign.

// Table 0: 14-character texts; the first 122 rows are shown by the screen.
constexpr std::array kTable0{
    Row{0, 14, 1, 256, "ACTIVITY DTCT"},
    Row{0, 14, 1, 1, "AUTO REPLY MSG"},
    Row{0, 14, 1, 4, "AUTO DIAL"},
    Row{0, 14, 1, 8, "    CODE?"},
    Row{0, 14, 1, 9, "    STORE?"},
    Row{0, 14, 1, 13, "AUX A"},
    Row{0, 14, 1, 14, "AUX B"},
    Row{0, 14, 1, 16, "CHANNEL ENTRY"},
    Row{0, 11, 2, 17, "CH No.     %%%"},
    Row{0, 14, 1, 19, "CLOCK"},
    Row{0, 14, 1, 20, "CLOCK ADJUST"},
    Row{0, 10, 2, 21, "YEAR      %%%%"},
    Row{0, 12, 2, 22, "MONTH       %%"},
    Row{0, 12, 2, 23, "DAY         %%"},
    Row{0, 12, 2, 24, "HOUR        %%"},
    Row{0, 12, 2, 25, "MINUTE      %%"},
    Row{0, 14, 1, 26, "DIRECT CH1 SEL"},
    Row{0, 14, 1, 27, "DIRECT CH2 SEL"},
    Row{0, 14, 1, 28, "DIRECT CH3 SEL"},
    Row{0, 14, 1, 29, "DIRECT CH4 SEL"},
    Row{0, 14, 1, 30, "DIRECT CH5 SEL"},
    Row{0, 14, 1, 31, "DISP FORMAT"},
    Row{0, 14, 1, 32, "FIXED VOLUME"},
    Row{0, 14, 1, 148, "       CH NAME"},
    Row{0, 14, 1, 149, "   ZONE-CH No."},
    Row{0, 14, 1, 37, "GPS POS DISP"},
    Row{0, 2, 2, 38, "N  %%%\xB0%%.%%%'"},  // N  %%%°%%.%%%'
    Row{0, 2, 2, 39, "S  %%%\xB0%%.%%%'"},  // S  %%%°%%.%%%'
    Row{0, 2, 2, 40, "E  %%%\xB0%%.%%%'"},  // E  %%%°%%.%%%'
    Row{0, 2, 2, 41, "W  %%%\xB0%%.%%%'"},  // W  %%%°%%.%%%'
    Row{0, 8, 2, 42, "ALT     %%%%%%"},
    Row{12, 2, 3, 43, "      %%%%%%m"},
    Row{12, 2, 3, 44, "      %%%%%%ft"},
    Row{0, 14, 1, 45, "GROUP"},
    Row{0, 14, 1, 153, "GROUP+SDM"},
    Row{0, 14, 1, 46, "GROUP+STATUS"},
    Row{0, 14, 1, 236, "HIGH TX POWER"},
    Row{0, 14, 1, 47, "HOME CH SEL"},
    Row{0, 14, 1, 48, "HORN ALERT"},
    Row{0, 14, 1, 49, "INDIVIDUAL"},
    Row{0, 14, 1, 154, "INDIV+SDM"},
    Row{0, 14, 1, 50, "INDIV+STATUS"},
    Row{0, 14, 1, 52, "LCD BRIGHTNESS"},
    Row{0, 14, 1, 160, "LONE WORKER"},
    Row{0, 14, 1, 53, "LOW TX POWER"},
    Row{0, 14, 1, 54, "MENU"},
    Row{0, 14, 1, 55, "MONITOR"},
    Row{0, 14, 1, 59, "PLAYBACK"},
    Row{0, 14, 1, 60, "PRI CH SEL"},
    Row{0, 14, 1, 61, "        NORMAL"},
    Row{0, 14, 1, 62, "    PRIORITY 1"},
    Row{0, 14, 1, 63, "    PRIORITY 2"},
    Row{0, 14, 1, 64, "  PRIORITY 1&2"},
    Row{0, 14, 1, 65, "PUBLIC ADDRESS"},
    Row{0, 14, 1, 66, "SCAN"},
    Row{0, 14, 1, 67, "SCAN DEL/ADD"},
    Row{0, 14, 1, 68, "        DELETE"},
    Row{0, 14, 1, 69, "           ADD"},
    Row{0, 14, 1, 72, "SCRAM/ENCRYP"},
    Row{0, 14, 1, 73, "SCRAM CODE"},
    Row{0, 12, 2, 74, "CODE        %%"},
    Row{0, 14, 1, 75, "SELCALL"},
    Row{0, 14, 1, 76, "SELCALL+STATUS"},
    Row{0, 14, 1, 77, "SEND GPS DATA"},
    Row{0, 14, 1, 156, "SHORT MESSAGE"},
    Row{0, 14, 1, 80, "SQUELCH LEVEL"},
    Row{0, 13, 2, 81, "LEVEL        %"},
    Row{0, 14, 1, 82, "SQUELCH OFF"},
    Row{0, 14, 1, 83, "STACK"},
    Row{0, 14, 1, 84, "STATUS"},
    Row{0, 14, 1, 86, "PASSWORD"},
    Row{0, 14, 1, 87, "   PASSWORD"},
    Row{0, 14, 1, 89, "VOICE MEMO"},
    Row{0, 14, 1, 92, "ZONE DEL/ADD"},
    Row{0, 14, 1, 93, "            ON"},
    Row{0, 14, 1, 94, "           OFF"},
    Row{0, 14, 1, 95, "          HIGH"},
    Row{0, 14, 1, 96, "           LOW"},
    Row{0, 10, 2, 97, "LIST No.  %%%%"},
    Row{0, 14, 1, 101, "CALLER ID"},
    Row{0, 14, 1, 102, "NEW MESSAGE"},
    Row{0, 11, 2, 106, "ID         %%%"},
    Row{0, 12, 2, 107, "STATUS      %%"},
    Row{0, 13, 2, 108, "GID          %"},
    Row{0, 13, 2, 109, "UID          %"},
    Row{0, 13, 2, 110, "STATUS       %"},
    Row{1, 12, 4, 118, "\xAB GPS UPLOAD \xBB"},  // « GPS UPLOAD »
    Row{0, 14, 1, 126, "REMOTE CONTROL"},
    Row{0, 12, 2, 127, "VOLUME      %%"},
    Row{0, 2, 1, 128, "AM"},
    Row{0, 2, 1, 129, "PM"},
    Row{0, 1, 1, 130, "A"},
    Row{0, 1, 1, 131, "P"},
    Row{13, 1, 3, 132, "%%:%%      %%s"},
    Row{0, 14, 1, 133, "   WRITING"},
    Row{0, 14, 1, 134, "  TVU ERROR"},
    Row{0, 14, 1, 135, " MEMORY FULL"},
    Row{0, 14, 1, 138, "END OF MESSAGE"},
    Row{0, 3, 1, 139, "AR"},
    Row{0, 3, 1, 140, "VM"},
    Row{0, 3, 1, 141, "RM"},
    Row{0, 14, 1, 150, "MAINTENANCE"},
    Row{11, 3, 3, 146, "  %%%% %%%%dBm"},
    Row{0, 14, 1, 177, "    HIGH BOOST"},
    Row{0, 14, 1, 178, "          FLAT"},
    Row{0, 14, 1, 179, "     LOW BOOST"},
    Row{0, 14, 1, 180, "          NONE"},
    Row{0, 14, 1, 181, "  MICROPHONE 1"},
    Row{0, 14, 1, 182, "  MICROPHONE 2"},
    Row{0, 14, 1, 183, "  MICROPHONE 3"},
    Row{0, 14, 1, 184, "  MICROPHONE 4"},
    Row{0, 14, 1, 185, "  MICROPHONE 5"},
    Row{0, 14, 1, 186, "RX AUDIO EQ"},
    Row{0, 14, 1, 187, "TX AUDIO EQ"},
    Row{0, 14, 1, 188, "RX AGC"},
    Row{0, 14, 1, 189, "TX AGC"},
    Row{0, 14, 1, 190, "EXT MIC TYPE"},
    Row{0, 14, 1, 191, "RX LOW CUT"},
    Row{0, 14, 1, 192, "TX NOISE SUPPR"},
    Row{0, 14, 1, 260, "SILENT ALARM"},
    Row{0, 14, 1, 261, "       TONE ON"},
    Row{0, 14, 1, 262, "      TONE OFF"},
    Row{0, 14, 1, 0, "2-TONE"},
    Row{0, 14, 1, 2, "AUTO TELEPHONE"},
    Row{0, 14, 1, 3, "   AUTO TEL"},
    Row{0, 14, 1, 5, "AUTO DIAL PROG"},
    Row{0, 14, 1, 6, "    BLANK"},
    Row{0, 14, 1, 7, "    NAME?"},
    Row{0, 14, 1, 10, " OVER WRITE?"},
    Row{0, 14, 1, 11, "   DELETE?"},
    Row{0, 14, 1, 12, "AUX"},
    Row{0, 14, 1, 15, "BROADCAST"},
    Row{0, 14, 1, 18, "PRIORITY 3"},
    Row{0, 14, 1, 33, "FORCED SEARCH"},
    Row{0, 14, 1, 34, "SITE No."},
    Row{0, 11, 2, 35, "SITE No.   %%%"},
    Row{1, 12, 4, 36, "\xAB   SEARCH   \xBB"},  // «   SEARCH   »
    Row{0, 14, 3, 51,
        "  \x83L\x81[\x83\x8D\x83"
        "b\x83N  "},  // キーロック
    Row{0, 14, 1, 56, "MSL"},
    Row{0, 14, 1, 57, "MSL LIST"},
    Row{0, 14, 1, 58, "   TONE OFF"},
    Row{0, 14, 1, 70, "   \x83X\x83L\x83\x83\x83\x93   "},  // スキャン
    Row{0, 11, 2, 71, "\x83X\x83L\x83\x83\x83\x93   %%%"},  // スキャン   %%%
    Row{0, 14, 1, 78, "SITE LOCK"},
    Row{0, 14, 1, 79, "SITE"},
    Row{0, 14, 1, 85, "TALK AROUND"},
    Row{0, 14, 1, 88, "VIBRATOR"},
    Row{0, 14, 1, 90, "VOX"},
    Row{0, 14, 1, 91, "VOX LEVEL"},
    Row{0, 14, 1, 98, "    \x83r\x83W\x81[    "},                        // ビジー
    Row{0, 14, 1, 99, "   \x8Eg\x97p\x8B\xD6\x8E~   "},                  // 使用禁止
    Row{0, 14, 1, 100, "\x91\x97\x81i\x8E\xF3\x81j\x90M\x92\xE2\x8E~"},  // 送（受）信停止
    Row{0, 14, 1, 103, "     \x8B\xD9\x8B}     "},                       // 緊急
    Row{0, 14, 1, 104,
        "  \x8B\xD9\x8B}\x83_\x83"
        "E\x83\x93  "},  // 緊急ダウン
    Row{0, 14, 1, 105,
        "\x83z\x81[\x83\x93\x83"
        "A\x83\x89\x81[\x83g"},  // ホーンアラート
    Row{0, 14, 1, 111, "PRIORITY 1"},
    Row{1, 12, 4, 112,
        "\xAB \x83"
        "f\x81[\x83^\x8E\xF3\x90M \xBB"},  // « データ受信 »
    Row{1, 12, 4, 113,
        "\xAB \x83"
        "f\x81[\x83^\x91\x97\x90M \xBB"},                                // « データ送信 »
    Row{1, 12, 4, 114, "\xAB   \x83r\x83W\x81[   \xBB"},                 // «   ビジー   »
    Row{1, 12, 4, 115, "\xAB    \x8A\xAE\x97\xB9    \xBB"},              // «    完了    »
    Row{1, 12, 4, 116, "\xAB  \x89\x9E\x93\x9A\x82\xC8\x82\xB5  \xBB"},  // «  応答なし  »
    Row{1, 12, 4, 117, "\xAB \x83L\x83\x83\x83\x93\x83Z\x83\x8B \xBB"},  // « キャンセル »
    Row{1, 12, 4, 119, "\xABOUT OF RANGE\xBB"},                          // «OUT OF RANGE»
    Row{1, 12, 4, 120,
        "\xAB \x83"
        "f\x81[\x83^\x96\xB3\x82\xB5 \xBB"},                             // « データ無し »
    Row{1, 12, 4, 121, "\xAB   QUEUED   \xBB"},                          // «   QUEUED   »
    Row{1, 12, 4, 122, "\xABSYSTEM BUSY \xBB"},                          // «SYSTEM BUSY »
    Row{1, 12, 4, 123, "\xAB    FAIL    \xBB"},                          // «    FAIL    »
    Row{1, 12, 4, 124, "\xAB  INVALID   \xBB"},                          // «  INVALID   »
    Row{1, 12, 4, 125, "\xABRECEIVE ONLY\xBB"},                          // «RECEIVE ONLY»
    Row{0, 14, 1, 136, "  \x8E\xA9\x93\xAE\x89\x9E\x93\x9A\x92\x86  "},  // 自動応答中
    Row{0, 12, 2, 137,
        "\x90V\x83\x81\x83"
        "b\x83Z\x81[\x83W%%"},  // 新メッセージ%%
    Row{0, 14, 1, 142, "PRIORITY 4"},
    Row{0, 14, 1, 143, "   FAILSOFT"},
    Row{0, 14, 1, 144, "  GRP ADD-D"},
    Row{0, 14, 1, 145, "  GRP ADD-F"},
    Row{0, 14, 1, 147, "PRIORITY2"},
    Row{1, 12, 4, 151, "\xAB \x89\x9E\x93\x9A\x83G\x83\x89\x81[ \xBB"},  // « 応答エラー »
    Row{0, 14, 1, 152, "   MESSAGE?"},
    Row{0, 14, 1, 155, "SELCALL+SDM"},
    Row{0, 14, 1, 157, "GP REG INVALID"},
    Row{1, 12, 4, 158, "\xAB \x89\x93\x8Au\x91\x97\x90M\x92\x86 \xBB"},  // « 遠隔送信中 »
    Row{1, 12, 4, 159, "\xAB \x91I\x91\xF0\x8C\xC4\x8Fo\x92\x86 \xBB"},  // « 選択呼出中 »
    Row{0, 14, 1, 161, "    VOTING"},
    Row{0, 14, 1, 162, " SITE ROAMING"},
    Row{0, 4, 2, 163, "SITE%%% - %%%%"},
    Row{0, 13, 2, 164, "ID           %"},
    Row{0, 13, 2, 165, "STATUS       %"},
    Row{0, 14, 1, 166, "MY ID"},
    Row{0, 14, 1, 167, "RECEIVE ENTRY"},
    Row{0, 14, 1, 168, "FREE DIAL"},
    Row{0, 14, 1, 169, "CALL"},
    Row{0, 14, 1, 170, "TRANSFER"},
    Row{0, 14, 1, 171, " NETWORK FAIL"},
    Row{0, 10, 2, 172, "ID        %%%%"},
    Row{0, 14, 1, 173, "   OTAP MODE"},
    Row{0, 14, 1, 174, "    UPDATE"},
    Row{0, 14, 1, 175, "   UPDATING"},
    Row{0, 14, 1, 176, "  PHONE CALL"},
    Row{0, 12, 4, 211, "\xAB  \x89\x9E\x93\x9A\x91\xD2\x82\xBF  \xBB"},  // «  応答待ち  »
    Row{1, 12, 4, 246, "\xAB \x8C\xC4\x8Fo\x92\x85\x90M\x92\x86 \xBB"},  // « 呼出着信中 »
    Row{0, 14, 1, 247, "    NO KRM"},
    Row{0, 14, 1, 248, "  KEY ERASED"},
    Row{0, 14, 1, 249, "   KEY FAIL"},
    Row{0, 14, 1, 250, "   KEYLOAD"},
    Row{1, 12, 4, 251, "\xAB   ERASED   \xBB"},  // «   ERASED   »
    Row{0, 14, 1, 252, "SELFTEST ERROR"},
    Row{0, 14, 1, 253, "KRM VER ERROR"},
    Row{0, 9, 1, 254, "GROUP ID %%%%%"},
    Row{0, 13, 1, 255, "GROUP ENTRY"},
    Row{0, 14, 1, 257, "\x8B\xD9\x8B}\x92\xE8\x8E\x9E\x91\x80\x8D\xEC\x96\xB3"},  // 緊急定時操作無
    Row{0, 14, 3, 258, "   \x8B\xD9\x8B}\x90\xC3\x8E~"},                          // 緊急静止
    Row{0, 14, 3, 259, "   \x8B\xD9\x8B}\x8C\x83\x90k"},                          // 緊急激震
};

// Table 1: 4-character soft-key texts; the first 15 rows are shown.
constexpr std::array kTable1{
    Row{0, 3, 1, 0, "FNC"},   Row{0, 3, 1, 1, "HC"},    Row{0, 3, 1, 2, "DR1"},
    Row{0, 3, 1, 3, "DR2"},   Row{0, 3, 1, 4, "DR3"},   Row{0, 3, 1, 5, "DR4"},
    Row{0, 3, 1, 6, "DR5"},   Row{0, 3, 1, 7, "RCL"},   Row{0, 3, 1, 8, "GPS"},
    Row{0, 3, 1, 12, "HA"},   Row{0, 3, 1, 14, "PA"},   Row{0, 2, 2, 15, "I %%"},
    Row{0, 2, 2, 16, "S %%"}, Row{0, 2, 2, 17, "M %%"}, Row{0, 4, 1, 18, "ALL"},
    Row{0, 3, 1, 9, "CAL"},   Row{0, 3, 1, 10, "OFF"},  Row{0, 3, 1, 11, "BC"},
    Row{0, 2, 2, 19, "TRS"},  Row{0, 3, 1, 20, "Q %%"},
};

// Table 2: 6-character function texts; the first 68 rows are shown.
constexpr std::array kTable2{
    Row{0, 6, 1, 0, "  OK"},    Row{0, 6, 1, 1, "SELECT"},   Row{0, 6, 1, 2, "DELETE"},
    Row{0, 6, 1, 3, "CONFRM"},  Row{0, 6, 1, 4, " EXIT"},    Row{0, 6, 1, 5, " NEXT"},
    Row{0, 6, 1, 6, " BACK"},   Row{0, 6, 1, 8, "      "},   Row{0, 6, 1, 10, "A_RPLY"},
    Row{0, 6, 1, 12, "A_DIAL"}, Row{0, 6, 1, 98, "ACT_DT"},  Row{0, 6, 1, 99, "ACT_RS"},
    Row{0, 6, 1, 15, "LIGHT"},  Row{0, 6, 1, 17, "CALL1"},   Row{0, 6, 1, 18, "CALL2"},
    Row{0, 6, 1, 19, "CALL3"},  Row{0, 6, 1, 20, "CALL4"},   Row{0, 6, 1, 21, "CALL5"},
    Row{0, 6, 1, 22, "CALL6"},  Row{0, 5, 1, 23, " CH"},     Row{0, 6, 1, 24, "CH_ENT"},
    Row{0, 5, 1, 25, " CH"},    Row{0, 6, 1, 26, "CH_RCL"},  Row{0, 6, 1, 27, "CLOCK"},
    Row{0, 6, 1, 28, "CLK_AJ"}, Row{0, 6, 1, 30, " DR1"},    Row{0, 6, 1, 31, " DR2"},
    Row{0, 6, 1, 32, " DR3"},   Row{0, 6, 1, 33, " DR4"},    Row{0, 6, 1, 34, " DR5"},
    Row{0, 6, 1, 35, " DISP"},  Row{0, 6, 1, 36, "FX_VOL"},  Row{0, 6, 1, 38, " FNC"},
    Row{0, 6, 1, 39, " GPS"},   Row{0, 6, 1, 40, "GROUP"},   Row{0, 6, 1, 78, "GRP+SD"},
    Row{0, 6, 1, 41, "GRP+ST"}, Row{0, 6, 1, 42, " HOME"},   Row{0, 6, 1, 43, "INDCAL"},
    Row{0, 6, 1, 79, "IND+SD"}, Row{0, 6, 1, 44, "IND+ST"},  Row{0, 6, 1, 45, "K_LOCK"},
    Row{0, 6, 1, 77, "LN WKR"}, Row{0, 6, 1, 46, " LOW"},    Row{0, 6, 1, 47, "MAINT"},
    Row{0, 6, 1, 48, " MENU"},  Row{0, 6, 1, 49, " MONI"},   Row{0, 6, 1, 50, " MONI"},
    Row{0, 6, 1, 52, " PLAY"},  Row{0, 6, 1, 53, " OSP"},    Row{0, 6, 1, 54, " SCAN"},
    Row{0, 6, 1, 55, " D/A"},   Row{0, 6, 1, 56, " SCR"},    Row{0, 6, 1, 57, "SELCAL"},
    Row{0, 6, 1, 58, "SEL+ST"}, Row{0, 6, 1, 59, "GPS_TX"},  Row{0, 6, 1, 81, " SDM"},
    Row{0, 6, 1, 61, " SQL"},   Row{0, 6, 1, 62, "SQ_OFF"},  Row{0, 6, 1, 63, "SQ_OFF"},
    Row{0, 6, 1, 64, "STACK"},  Row{0, 6, 1, 65, "STATUS"},  Row{0, 6, 1, 68, "PASSWD"},
    Row{0, 6, 1, 70, " MEMO"},  Row{0, 6, 1, 72, "ZN_D/A"},  Row{0, 5, 1, 73, "ZONE"},
    Row{0, 5, 1, 74, "ZONE"},   Row{0, 6, 1, 100, "SL_ALM"}, Row{0, 6, 1, 7, " STOP"},
    Row{0, 6, 1, 9, "2-TONE"},  Row{0, 6, 1, 11, "A_TEL"},   Row{0, 6, 1, 13, "AD_PRG"},
    Row{0, 6, 1, 14, " AUX"},   Row{0, 6, 1, 16, "B.CAST"},  Row{0, 6, 1, 29, "CW_MSG"},
    Row{0, 6, 1, 37, "FORCED"}, Row{0, 6, 1, 51, " MSL"},    Row{0, 6, 1, 60, "S_LOCK"},
    Row{0, 6, 1, 66, "  TA"},   Row{0, 6, 1, 67, "TEL_DC"},  Row{0, 6, 1, 69, " VIB"},
    Row{0, 6, 1, 71, " VOX"},   Row{0, 5, 1, 75, "SITE"},    Row{0, 5, 1, 76, "SITE"},
    Row{0, 6, 1, 80, "SEL+SD"}, Row{0, 6, 1, 82, "MAN_DN"},  Row{0, 6, 1, 83, "RESET"},
    Row{0, 5, 1, 84, " 1x"},    Row{0, 5, 1, 85, " 1x"},     Row{0, 5, 1, 86, " 10x"},
    Row{0, 5, 1, 87, " 10x"},   Row{0, 6, 1, 88, "RX_ENT"},  Row{0, 6, 1, 89, "DIAL M"},
    Row{0, 6, 1, 90, "REDIAL"}, Row{0, 6, 1, 91, " NUM"},    Row{0, 6, 1, 92, " OWN"},
    Row{0, 6, 1, 93, "TMP GR"}, Row{0, 6, 1, 94, " HIGH"},   Row{0, 6, 1, 95, " DIAL"},
    Row{0, 6, 1, 96, " CCH"},   Row{0, 6, 1, 97, " CALL"},
};

// Label numbers are counted from these sizes, so a row put into one table shifts the labels of the
// rows behind it and of the tables that follow. The build stops here when a count changes.
static_assert(kTable0.size() == 212 && kTable1.size() == 20 && kTable2.size() == 101);

// The rows the screen shows of each table, and the characters a text of the table may hold.
constexpr std::array<int, CDispCustomViewRules::kTableCount> kShownRows{122, 15, 68};
// Only marked records are measured with these widths, and they stand in table 0 alone, so 14 is
// the width in effect.
constexpr std::array<std::size_t, CDispCustomViewRules::kTableCount> kTextWidth{14, 4, 6};

// The labels of table 0, then 1, then 2, one text number per row.
constexpr int kFirstLabelText = 10140474;

// A marked record: its marks at the first and the last character of a table 0 text.
constexpr std::uint8_t kRecordOpenMark = 0xAB;
constexpr std::uint8_t kRecordCloseMark = 0xBB;
// The last of the 14 characters, which leaves characters 1 to 12 for the text of a record.
constexpr std::size_t kRecordCloseOffset = 13;

constexpr std::uint8_t kBlank = ' ';
// Ends a text that is shorter than its field, whereas a blank counts as a character when a slot is
// read for display.
constexpr std::uint8_t kEnd = 0;

// Guards the arrays indexed by table number: a negative number cast to std::size_t would become a
// huge index.
bool IsTable(int table) {
    return table >= 0 && table < CDispCustomViewRules::kTableCount;
}

// The bytes up to the first 0x00, at most count of them.
std::string TextUpToEnd(std::span<const std::uint8_t> bytes, std::size_t count) {
    // first() needs a count no larger than the span, so the smaller of the two is taken. When
    // there is no 0x00, the search stops at the end of the field and the whole field is the text.
    const std::span<const std::uint8_t> field = bytes.first(std::min(count, bytes.size()));
    const auto end = std::ranges::find(field, kEnd);
    return {field.begin(), end};
}

}  // namespace

// The count is also the limit that GetRowIndex and IsRowHidden test against. With 15 for table 1,
// rows 0 to 14 are shown and rows 15 to 19 stay hidden.
int CDispCustomViewRules::GetRowCount(int table) {
    return IsTable(table) ? kShownRows[static_cast<std::size_t>(table)] : 0;
}

// Because the shown rows come first, a valid shown row is its own table row and only the range is
// checked. An unknown table has a count of 0, so any row of it gives -1. A shown count must stay
// within the size of its table, since ShownRow indexes the table with the result and makes no
// further check.
int CDispCustomViewRules::GetRowIndex(int table, int shownRow) {
    return shownRow >= 0 && shownRow < GetRowCount(table) ? shownRow : -1;
}

// A negative row counts as hidden too, so this is true exactly where GetRowIndex gives -1.
bool CDispCustomViewRules::IsRowHidden(int table, int row) {
    return row < 0 || row >= GetRowCount(table);
}

// The limit is the whole table, so hidden rows have labels as well. A table or row that does not
// exist gives 0.
int CDispCustomViewRules::GetLabelTextNumber(int table, int row) {
    if (!IsTable(table) || row < 0 || static_cast<std::size_t>(row) >= GetDefaultTable(table).size()) {
        return 0;
    }
    // The sizes of the tables before this one are added to the first number. Row 3 of table 2
    // gives 10140474 + 212 + 20 + 3 = 10140709.
    int first = kFirstLabelText;
    for (int before = 0; before < table; ++before) {
        first += static_cast<int>(GetDefaultTable(before).size());
    }
    return first + row;
}

// The row is checked against the whole table, so hidden rows get their number, label and length
// too. Clearing out first keeps a text from an earlier call from surviving an early return.
void CDispCustomViewRules::GetRowInfoText(std::string& out, int table, int row, int column) {
    out.clear();
    const std::span<const DisplayTextRow> rows = GetDefaultTable(table);
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
        return;
    }
    switch (column) {
        case kNumberColumn:
            // Rows count from 0 in the code and from 1 in the grid.
            out = std::to_string(row + 1);
            break;
        case kLabelColumn:
            out = CLanguage::Instance().GetText(GetLabelTextNumber(table, row));
            break;
        case kLengthColumn:
            out = std::to_string(rows[static_cast<std::size_t>(row)].length);
            break;
        // The default and current text columns end here with out empty; GetDefaultText and
        // GetRowValueText supply those texts.
        default:
            break;
    }
}

// The pointer leads into the constant tables and stays valid for the whole run; it is null for a
// row that is not shown. Callers must test it even when they have a slot, because RowSlot also
// hands out the slots of hidden rows.
const CDispCustomViewRules::DisplayTextRow* CDispCustomViewRules::ShownRow(int table,
                                                                          int shownRow) {
    const int row = GetRowIndex(table, shownRow);
    return row < 0 ? nullptr : &GetDefaultTable(table)[static_cast<std::size_t>(row)];
}

// Gives a view of the block itself and not a copy, which is how StoreRowText changes the stored
// text.
std::span<std::uint8_t> CDispCustomViewRules::RowSlot(int table, int row) {
    const std::span<const DisplayTextRow> rows = GetDefaultTable(table);
    // An unknown table has no rows and leaves here, before kTableSlotBase is indexed with its
    // number.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
        return {};
    }
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().DisplayCustomBlock;
    // A row's slot number counts from the start of its own table. Slot 12 of table 1 is 320 + 12 =
    // 332 in the block, which is bytes 5312 to 5327.
    const std::size_t slot = static_cast<std::size_t>(kTableSlotBase[table]) +
                             rows[static_cast<std::size_t>(row)].slot;
    // The whole slot has to fit, hence slot + 1: slot 332 needs a block of at least 5328 bytes.
    if (block.size() < (slot + 1) * kSlotSize) {
        return {};
    }
    return block.subspan(slot * kSlotSize, kSlotSize);
}

// Cut and offset texts take the part the slot does not supply from the default text, so the "%"
// places stay visible. The other kinds come from the slot alone. An empty out can mean a row that
// is not shown, a block that is too short or a slot that starts with 0x00.
void CDispCustomViewRules::GetRowValueText(std::string& out, int table, int shownRow) {
    out.clear();
    const DisplayTextRow* row = ShownRow(table, shownRow);
    const std::span<const std::uint8_t> slot = RowSlot(table, shownRow);
    if (row == nullptr || slot.empty()) {
        return;
    }
    const std::size_t offset = row->offset;
    const std::size_t length = row->length;
    switch (row->kind) {
        // The stored text replaces the first length characters and the default keeps its tail.
        // With the default "CH No.     %%%", length 11 and "KANAL" stored, the result is "KANAL",
        // six blanks and "%%%".
        case kCutText: {
            std::string shown(row->defaultText);
            // The fill and the copy below do not lengthen a string, so it must hold at least
            // length characters before they run.
            shown.resize(std::max(shown.size(), length), static_cast<char>(kBlank));
            const std::string stored = TextUpToEnd(slot, length);
            // The default's own words go first, or a shorter stored text would leave their end
            // visible: "KANAL" over "CH No." would read "KANAL.".
            std::fill_n(shown.begin(), length, static_cast<char>(kBlank));
            std::ranges::copy(stored, shown.begin());
            out = shown;
            break;
        }
        case kOffsetText: {
            std::string shown(row->defaultText);
            // A default can be shorter than its field allows: "      %%%%%%m" has 13 characters,
            // while offset 12 and length 2 need 14.
            shown.resize(std::max(shown.size(), offset + length), static_cast<char>(kBlank));
            // The field is copied byte for byte, 0x00 included. When "m" is stored at offset 12
            // and 0x00 at 13, the cut below leaves 13 characters.
            std::copy_n(slot.begin() + static_cast<std::ptrdiff_t>(offset), length,
                        shown.begin() + static_cast<std::ptrdiff_t>(offset));
            // A 0x00 taken from the slot ends the text there.
            out = shown.substr(0, shown.find('\0'));
            break;
        }
        case kMarkedRecord:
            // The record is read with its marks, so the table's width is the limit and not the
            // row's length, which covers only the text between the marks.
            out = TextUpToEnd(slot, kTextWidth[static_cast<std::size_t>(table)]);
            break;
        default:
            // A text that fills its row has no 0x00 after it: the row's length ends it.
            out = TextUpToEnd(slot, length);
            break;
    }
}

// Unlike GetRowValueText this leaves out what the user cannot change, such as the "%" places of
// the default. An empty result stands for a blank text as well as for a row without a slot.
std::string CDispCustomViewRules::GetRowEditText(int table, int shownRow) {
    const DisplayTextRow* row = ShownRow(table, shownRow);
    const std::span<const std::uint8_t> slot = RowSlot(table, shownRow);
    if (row == nullptr || slot.empty()) {
        return {};
    }
    std::string text = TextUpToEnd(slot.subspan(row->offset), row->length);
    // The blanks that fill up a marked record would otherwise appear in the edited text. Leading
    // blanks stay, so " GPS UPLOAD " becomes " GPS UPLOAD".
    while (!text.empty() && text.back() == static_cast<char>(kBlank)) {
        text.pop_back();
    }
    return text;
}

// The field is laid out first and the typed text copied over it, so a shorter text leaves no bytes
// of the previous one behind. Bytes outside the layout keep their values: for a plain text of
// length 14 these are bytes 14 and 15.
void CDispCustomViewRules::StoreRowText(int table, int shownRow, std::string_view text) {
    const DisplayTextRow* row = ShownRow(table, shownRow);
    const std::span<std::uint8_t> slot = RowSlot(table, shownRow);
    if (row == nullptr || slot.empty()) {
        return;
    }
    const std::size_t offset = row->offset;
    const std::size_t length = row->length;
    // The cut keeps the copy at the end from running past the field. An empty text is valid and
    // leaves just the layout.
    const std::string_view typed = text.substr(0, length);
    switch (row->kind) {
        // With offset 12 and length 2, "m" is stored as twelve blanks, "m" and one 0x00. That 0x00
        // ends the text when GetRowValueText reads the slot back.
        case kOffsetText:
            std::fill_n(slot.begin(), offset, kBlank);
            std::fill_n(slot.begin() + static_cast<std::ptrdiff_t>(offset), length, kEnd);
            break;
        // All 14 bytes are rewritten: "GPS" at offset 1 gives 0xAB, "GPS", nine blanks and 0xBB.
        // The gap takes blanks because a 0x00 would end the record before its closing mark when it
        // is read.
        case kMarkedRecord:
            std::fill_n(slot.begin(), kTextWidth[static_cast<std::size_t>(table)], kBlank);
            // The marks must follow the fill, which covers their places too.
            slot[0] = kRecordOpenMark;
            slot[kRecordCloseOffset] = kRecordCloseMark;
            break;
        default:
            // A shorter text is followed by 0x00 up to the row's length: "AB" in a field of 3
            // becomes "AB" and one 0x00. A text of full length has none, so readers have to stop
            // at the length.
            std::fill_n(slot.begin(), length, kEnd);
            break;
    }
    // Plain and cut texts begin at the slot start, in step with how GetRowValueText reads them;
    // their rows all have offset 0.
    const std::size_t start = row->kind == kOffsetText || row->kind == kMarkedRecord ? offset : 0;
    std::ranges::copy(typed, slot.begin() + static_cast<std::ptrdiff_t>(start));
}

// The spans point at constants that last for the whole run, so a caller may keep them. An unknown
// table gives an empty span, which makes a caller's row check fail without a separate test of the
// table number.
std::span<const CDispCustomViewRules::DisplayTextRow> CDispCustomViewRules::GetDefaultTable(int table) {
    switch (table) {
        case 0:
            return kTable0;
        case 1:
            return kTable1;
        case 2:
            return kTable2;
        default:
            return {};
    }
}

// Hidden rows have default texts too. The view points at a literal and stays valid for the run. An
// empty view means the variant, table or row does not exist; a text of blanks, such as slot 8 of
// table 2, is not empty.
std::string_view CDispCustomViewRules::GetDefaultText(int table, int row, int variant) {
    const std::span<const DisplayTextRow> rows = GetDefaultTable(table);
    if (variant != 0 || row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
        return {};
    }
    return rows[static_cast<std::size_t>(row)].defaultText;
}

// The rows stand in screen order and not in slot order, hence the search from the top. In table 0,
// slot 256 gives row 0, slot 0 gives row 122, and slot 193, which no row names, gives 212.
int CDispCustomViewRules::FindRowBySlot(int table, int slot) {
    const std::span<const DisplayTextRow> rows = GetDefaultTable(table);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].slot == slot) {
            return static_cast<int>(row);
        }
    }
    // This is one past the last row, so it must not be used as an index unchecked. RowSlot and
    // GetDefaultText treat it as a missing row.
    return static_cast<int>(rows.size());
}
