#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/SettingItemDesc.h"

// The optional features screen.
class CFeatureViewRules {
public:
    static constexpr std::uint8_t kNoFunction = 0xFF;
    static constexpr int kPortNotFound = -1;

    // The display bitmap as the program keeps it: a 96 x 33 picture of bottom-up DIB rows of 12
    // bytes.
    static constexpr int kStartupBitmapWidth = 96;
    static constexpr int kStartupBitmapHeight = 33;
    static constexpr std::size_t kDibRowBytes = 12;
    static constexpr std::size_t kStartupBitmapBitsSize = kDibRowBytes * kStartupBitmapHeight;

    // The COM port (0, 1 or 2) that carries the function code; -1 for no function or when no
    // port carries it. When several ports carry it the highest one answers.
    static int FindComPortFunction(std::uint8_t code);
    // Whether a COM port other than excludedPort (-1: none) carries the code or one it conflicts
    // with; never for no function.
    static bool IsFunctionOnOtherComPort(std::uint8_t code, int excludedPort);

    // ---- The COM-port grid: a title row and one row per port; columns 1 the function, 2 and 3
    // two line settings, 4 the baud rate. The bits of the line settings are FeatureBlock byte
    // 27 + 2p.
    static constexpr int kComFunctionColumn = 1;
    static constexpr int kComSettingColumn = 2;
    static constexpr int kComSettingColumn3 = 3;
    static constexpr int kComBaudRateColumn = 4;
    static constexpr int kComGridColumns = 5;
    // The list value of the variant of function '3' that word 110 bit 14 clear marks.
    static constexpr int kComFunctionThreeVariant = 307;

    // Port 1 is the port found carrying function '3'.
    static bool IsComFunctionThreeOnPortOne();
    // The ports the grid shows a row for.
    static int GetComGridPortRows();
    static bool IsComGridCellEnabled(int port, int column, bool wholePort);
    // The texts and values of a cell's list; answers the count, -1 for a port without a list.
    static int GetComGridChoices(std::vector<std::string>& texts, std::vector<int>& values,
                                 int column, int port);
    // The text of a cell; empty for a port without a list or a value outside it.
    static void GetComGridCellText(std::string& text, int port, int column);
    // Stores a cell's value with its consequences on the other settings. Answers 1.
    static int SetComPortCell(int column, int port, int value);
    // Function '1' left its port: the keys and the Sub LCD Display that needed it follow.
    static void OnComFunctionOneRemoved();

    // Stores the PTT ID type (byte 65) and clears the option signalling that it no longer
    // allows.
    static void SetPttIdType(int value);

    // Converts the DIB rows into the radio's power-on screen bytes of the BitmapBlock, sized by
    // the bitmap header stored there. A header whose picture does not fit the rows given or the
    // power-on screen stores nothing and answers false.
    static bool StoreStartupBitmap(std::span<const std::uint8_t> pixels);

    // Auto Backlight is on (CommonArea byte 0x449 bit 5 clear): the keys may not take key
    // function 8 then.
    static bool IsKeyCodeEightOff();

    // ---- Items, addressed as {page, item}: pages 1-4 hold the logical items, page 0 is the
    // compact page this model shows on its first tab. Each page-0 row but row 2 (the emergency
    // mic sense) stands for one logical item.
    static constexpr int kCompactPage = 0;
    static constexpr int kPageCount = 5;
    static constexpr int kEmergencyMicSenseRow = 2;
    static const std::array<SettingItemDesc, 20> kCompactRows;
    static const std::array<SettingItemDesc, 18> kPage1Rows;
    static const std::array<SettingItemDesc, 40> kPage2Rows;
    static const std::array<SettingItemDesc, 34> kPage3Rows;
    static const std::array<SettingItemDesc, 24> kPage4Rows;
    // Pages 0-4 in that order, each keyed by its number.
    static const std::array<SettingPageDesc, kPageCount> kPages;

    // A page-0 pair becomes the logical pair it stands for; any other pair stays. Answers
    // whether it changed the pair.
    static bool ToLogicalItem(int& page, int& item);
    // A logical pair with a page-0 alias becomes that alias. Answers whether it changed.
    static bool ToShownItem(int& page, int& item);
    // A copy of the row of page 1-4; other pages leave the description as it was.
    static void GetItemDesc(SettingItemDesc& desc, int page, int item);
    // The text numbers and stored values of the item's list, in list order, as this model and
    // the data offer them now. Answers the count: 0 for an item of pages 1-4 without a list, -1
    // for any other page (page-0 row 2 included).
    static int GetItemChoices(int page, int item, std::vector<int>& texts,
                              std::vector<int>& values);
    static bool HasItemChoices(int page, int item);

    // ---- Item rules. Every one takes logical pairs; a page-0 pair acts as its logical item.
    static constexpr int kHide = 0;
    static constexpr int kShow = 5;

    static bool IsItemEnabled(int page, int item);
    // kShow or kHide.
    static int GetItemShowCmd(int page, int item);
    // The item's text as the screen shows it (pages 1-4; -1 for any other page). Answers the
    // check state of a check box (1 checked), the shown number of a numeric item, else 0.
    static int GetItemText(int page, int item, std::string& text);
    // A password item as a report shows it: only whether one is set.
    static void GetItemPrintText(int page, int item, std::string& text);

    // Stores the text typed into the item (clamped to its range and its step). Answers 0 when
    // the value is refused (a zone or channel that does not exist), else 1.
    static int CommitEditItem(int page, int item, std::string text);
    // One spin step of the item's stored value (delta > 0 up, < 0 down, 0 keeps it).
    static void StepItem(int page, int item, int delta);
    // Stores the entry of the item's list (its index, in the order GetItemChoices lists them)
    // with its consequences. Answers false for an item or entry that is not listed.
    static bool CommitChoiceItem(int page, int item, int entry);
    // Stores a check box's state with its consequences.
    static void CommitCheckItem(int page, int item, bool checked);
    // The power-on text comes from the signalling settings (message type 304): its edit is
    // read-only.
    static bool IsPowerOnTextReadOnly();
    // The highest channel number of the data channel and the power-on channel.
    static int GetChannelMaximum();

    static bool IsDataInitialOn();
    // 1: Off-hook Decode on (word 108 bit 0 clear); any other value: off.
    static void SetFlag108Bit0(int value);

    // ---- The power-on picture. The preview is drawn only from a stored head that an import
    // would accept; anything else shows no picture.
    static bool HasPreviewBitmap();
    // The DIB rows (bottom-up, 12 bytes each) of the stored picture; false, leaving the rows
    // empty, when there is no picture to preview.
    static bool BitmapToDib(std::vector<std::uint8_t>& rows);
    // Keeps an imported picture: its 62-byte head and its pixel rows in the radio's format.
    static void StoreImportedBitmap(std::span<const std::uint8_t> head,
                                    std::span<const std::uint8_t> pixels);
    // The 62 stored head bytes.
    static std::span<const std::uint8_t> StoredBitmapHead();

    // ---- Checks before a write: 1 pass, 0 fail; they change nothing.

    // The power-on zone and channel (FeatureBlock bytes 100 and 101) name an existing channel;
    // a half-set pair fails, an unset pair passes unless strict is 1.
    static int CheckPowerOnZoneChannel(int strict);
    // A custom start-up screen that is on has a picture imported.
    static int CheckStartupBitmap();

    // Port 0 always; ports 1 and 2 as the radio type and options allow.
    static bool IsComPortAvailable(int port);
};
