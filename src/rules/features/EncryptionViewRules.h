#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/SettingItemDesc.h"

// The encryption settings screen.
class CEncryptionViewRules {
public:
    static constexpr int kKeyCount = 16;

    // Key index 0-15 has its key ID or its second key ID set.
    static bool IsKeyDefined(int index);
    // Byte 0 of a key record in a new data set.
    static constexpr std::uint8_t GetDefaultKeyCode() { return 0xFF; }

    // ---- What the channel and ID records' encryption fields ask.
    static constexpr int kNoKeyNumber = 255;
    // At least one of the 16 keys is defined.
    static bool HasAnyKey();
    // The 1-based number of the first defined key; kNoKeyNumber when none is.
    static int GetFirstKeyNumber();
    // The encryption setting (FeatureBlock byte 104) is '0': one setting for every channel, so
    // the records' own encryption fields do not apply.
    static bool IsCollectiveSetting();

    // Check before a write: no key has an ID without a key number. 1 pass, 0 fail; a model whose
    // keys carry no numbers always passes.
    static int CheckKeyNumbers();

    // ---- Items: the key grid, the encryption type and setting, the collective switch and
    // its code.
    static constexpr int kGridItem = 0;
    static constexpr int kTypeItem = 1;
    static constexpr int kSettingItem = 2;
    static constexpr int kCollectiveGroupItem = 3;
    static constexpr int kCollectiveItem = 4;
    static constexpr int kCodeItem = 5;
    static constexpr int kItemCount = 6;
    static const std::array<SettingItemDesc, kItemCount> kItemRows;
    // Columns of the key grid: the row number, the key ID, the key number and the name.
    static constexpr int kIdColumn = 1;
    static constexpr int kNumberColumn = 2;
    static constexpr int kNameColumn = 3;
    static constexpr int kColumnCount = 4;
    static const std::array<GridColumnDesc, kColumnCount> kColumns;
    // The setting item is offered on this model.
    static constexpr bool kWithholdsSettingItem = false;
    // The lists of the type and setting items: text numbers and stored values.
    static const std::array<PackedComboVocabularyEntry, 2> kTypeChoices;
    static const std::array<PackedComboVocabularyEntry, 2> kSettingChoices;

    static constexpr int kNoKeyId = 0xFFFF;
    static constexpr int kMaxKeyId = 32767;
    static constexpr int kMaxKeyNumber = 63;
    static constexpr std::size_t kNameSize = 14;

    // 1 when the item may be edited, else 0.
    static int IsItemEnabled(int item);
    // The item's text: the type's and the setting's list text, the switch's on/off text (answers
    // 1 when on), the code "%d" (empty when none). Other items answer 0 with no text.
    static int GetItemText(std::string& text, int item);
    // A key cell's text: the ID, the number, the name (column 1, 2, 3); empty for none.
    static int GetKeyText(std::string& text, int key, int column);
    static void GetItemDesc(SettingItemDesc& desc, int item);
    // A copy of the column's descriptor, for columns 0-3 when both flags are 0; else untouched.
    static void GetColumnDesc(GridColumnDesc& desc, int flag1, int flag2, int column);
    // 0 for the ID and number of a locked (kind 0) key and for every key cell while the setting
    // is collective; else 1.
    static int IsKeyCellEnabled(int key, int column);
    // The cell may be edited, by its record's kind and ID.
    static bool IsKeyCellSelectable(int key, int column);
    static constexpr int GetDefaultKeyNumber() { return kNoKeyNumber; }

    // ---- Entries.

    // The typed text into the key cell. Answers 1 stored, 0 refused (a duplicate ID or number,
    // told with an error box when messages are on).
    static int SetKeyCell(std::string& text, int key, int column, bool messages);
    // One spin step of the key's ID or number, passing over the values other keys hold.
    static void SpinKeyCell(int key, int column, int delta);
    // Deletes the key's number, name and the CommonArea key reference that names it; answers 0
    // when the key had no ID.
    static int DeleteKey(int key);
    // "KEY nn" of the 1-based key index in full-width characters as the key's name.
    static void SetDefaultKeyName(int key);

    static void SetEncryptionType(int value);
    static void SetEncryptionSetting(int value);
    // The collective encryption switch (CommonArea +0x449 bit 3, clear = on).
    static void SetCollectiveEncryption(bool on);
    // The typed code: empty clears it and turns the switch off; else 1-32767.
    static void StoreCollectiveCode(std::string& text);
    static void SpinCollectiveCode(int delta);
};
