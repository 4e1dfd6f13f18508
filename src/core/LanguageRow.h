#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// One language the program knows: its character-set key, its name in the language file, the text
// number of its display name and its user's guide (two columns: the guide and the advanced guide).
struct LanguageRow {
    std::uint16_t key;
    std::string_view name;
    int displayNameText;
    std::array<std::string_view, 2> guideFile;  // UTF-8 file names
};

inline constexpr std::uint16_t kJapaneseCharset = 0x80;
inline constexpr std::uint16_t kDefaultCharset = 0x01;

// Consulted in this order: Japanese first, then English.
inline constexpr std::array<LanguageRow, 2> kLanguageRows{{
    {kJapaneseCharset,
     "Japanese",
     19000002,
     {"ZTR-5K ユーザーズ・ガイド.pdf", "ZTR-5K ユーザーズ・ガイド.pdf"}},
    {kDefaultCharset,
     "English",
     19000001,
     {"ZTR-5K ユーザーズ・ガイド.pdf", "ZTR-5K ユーザーズ・ガイド.pdf"}},
}};
