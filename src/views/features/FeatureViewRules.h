#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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

    // ---- Checks before a write: 1 pass, 0 fail; they change nothing.

    // The zone/channel pair of FeatureBlock bytes 100 and 101 names an existing channel; an
    // unset pair passes unless mode is 1.
    static int CheckZoneChannelPair(int mode);
    // The power-on picture setting and the BitmapBlock agree.
    static int CheckOptionFlag();

private:
    static bool IsComPortAvailable(int port);
};
