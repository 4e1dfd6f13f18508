/*
 * Turns a run of records into tab-separated text and recognises such text when it holds
 * conventional channels. The three writers ask the zone managers for each field; GID and ID rows
 * share one template, while channel rows have their own loop because they end in an extra
 * busy-lockout column and use CR-LF. IsConvClipboardText checks against the same heading table
 * that WriteConv writes from, so a changed column affects both.
 */
#include "views/zones/ZnInfoClipText.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "core/Language.h"
#include "model/LuZoneManage.h"
#include "model/ZoneManage.h"
#include "ui/ClipboardText.h"

namespace {

constexpr const char* kTab = "\t";
constexpr const char* kCrLf = "\r\n";
constexpr const char* kLf = "\n";

// The headings of the fixed-plan grid's data columns, then the busy-lockout column that only the
// clipboard carries.
constexpr std::array<int, 10> kConvHeadings{10030007, 10030008, 10030018, 10030019, 10030011,
                                            10030012, 10030014, 10030074, 10031045, 10030073};
constexpr int kBusyLockoutHeading = 10031031;
// Runs parallel to kConvHeadings: entry i is the field under heading i, so 28 at position 6
// belongs to heading 10030014. A column has to be added or moved in both tables.
constexpr std::array<int, 10> kConvFields{6, 7, 11, 12, 13, 14, 28, 17, 40, 41};
constexpr int kBusyLockoutField = 16;

constexpr std::array<int, 10> kGidHeadings{10030030, 10030031, 10030032, 10030033, 10030034,
                                           10030012, 10030035, 10030014, 10030015, 10030036};
// One entry shorter than its headings, because the first heading stands over the record number
// that WriteRecordRows puts in front. Field i therefore belongs to heading i + 1; the ID tables
// below follow the same rule.
constexpr std::array<int, 9> kGidFields{2, 3, 4, 9, 5, 12, 11, 6, 13};
constexpr std::array<int, 5> kIdHeadings{10030030, 10030040, 10030041, 10030033, 10030014};
constexpr std::array<int, 4> kIdFields{2, 3, 4, 7};
constexpr int kRecordNumberField = 1;

// Ten grid columns plus busy lockout make 11, the least number of headings a text needs to be
// accepted.
constexpr std::size_t kConvClipFields = kConvHeadings.size() + 1;
constexpr std::size_t kMinBadRowFields = 2;
constexpr std::size_t kMaxBadRowFields = 10;

// Only ASCII letters are folded: the bytes of a CP932 text above 0x7F are kana and double-byte
// halves, which have no case.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto fold = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // Texts of different length compare unequal, so a heading that merely begins like the expected
    // one does not match.
    return std::ranges::equal(a, b, [&](char x, char y) { return fold(x) == fold(y); });
}

template <class Reader>
std::string JoinFields(std::span<const int> fields, const Reader& read) {
    // Tabs stand only between fields: three fields give two tabs, and an empty list gives an empty
    // string.
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += kTab;
        }
        line += read(fields[i]);
    }
    return line;
}

std::string JoinHeadings(std::span<const int> headings) {
    return JoinFields(headings, [](int number) { return Text(number); });
}

// The GID and ID texts share their shape: record number, then the fields, LF between rows.
template <class Reader>
std::string WriteRecordRows(std::span<const int> headings, std::span<const int> fields, int first,
                            int last, bool withTitle, const Reader& read) {
    std::string text;
    if (withTitle) {
        text += JoinHeadings(headings) + kLf;
    }
    // With last below first no row is written, which leaves an empty text or just the heading row.
    // The break is put before each row but the first, so the text does not end in one.
    for (int record = first; record <= last; ++record) {
        if (record > first) {
            text += kLf;
        }
        text += read(record, kRecordNumberField) + kTab;
        text += JoinFields(fields, [&](int field) { return read(record, field); });
    }
    return text;
}

}  // namespace

std::string CZnInfoClipText::WriteConv(int zone, int first, int last, bool withTitle) {
    const CZoneManage& zones = CZoneManage::Instance();
    const auto field = [&](int record, int number) {
        std::string text;
        zones.GetChannelFieldText(zone, record, number, text);
        return text;
    };
    std::string text;
    if (withTitle) {
        for (const int heading : kConvHeadings) {
            text += Text(heading) + kTab;
        }
        text += Text(kBusyLockoutHeading) + kCrLf;
    }
    for (int record = first; record <= last; ++record) {
        if (record > first) {
            text += kCrLf;
        }
        // Each of the ten fields is followed by a tab and the lockout field closes the row, which
        // gives 11 fields. Empty field texts keep their tabs, so later columns stay in place.
        for (const int number : kConvFields) {
            text += field(record, number) + kTab;
        }
        text += field(record, kBusyLockoutField);
    }
    return text;
}

std::string CZnInfoClipText::WriteGid(int zone, int first, int last, bool withTitle) {
    const CZoneManage& zones = CZoneManage::Instance();
    return WriteRecordRows(kGidHeadings, kGidFields, first, last, withTitle,
                           [&](int record, int number) {
                               std::string text;
                               zones.GetGidFieldText(zone, record, number, text);
                               return text;
                           });
}

std::string CZnInfoClipText::WriteId(int zone, int first, int last, bool withTitle) {
    const CLuZoneManage& zones = CLuZoneManage::Instance();
    return WriteRecordRows(kIdHeadings, kIdFields, first, last, withTitle,
                           [&](int record, int number) {
                               std::string text;
                               zones.GetIdFieldText(zone, record, number, text);
                               return text;
                           });
}

bool CZnInfoClipText::IsConvClipboardText(const std::string& text) {
    std::vector<std::string> lines;
    SplitString(lines, text, kCrLf);
    // A heading row alone is refused, since at least one more line has to follow it.
    if (lines.size() < 2) {
        return false;
    }
    std::vector<std::string> headings;
    SplitString(headings, lines.front(), kTab);
    // More than 11 headings are accepted, but the ones after the eleventh are not compared.
    if (headings.size() < kConvClipFields) {
        return false;
    }
    const auto sameText = [](const std::string& piece, int number) {
        return EqualsIgnoringAsciiCase(piece, Text(number));
    };
    for (std::size_t i = 0; i < kConvHeadings.size(); ++i) {
        if (!sameText(headings[i], kConvHeadings[i])) {
            return false;
        }
    }
    if (!sameText(headings[kConvHeadings.size()], kBusyLockoutHeading)) {
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> fields;
        SplitString(fields, lines[i], kTab);
        // A full row from WriteConv has 11 fields and passes, while a row cut to 5 makes the whole
        // text fail. A line with a single piece, or with more than 11, is let through.
        if (fields.size() >= kMinBadRowFields && fields.size() <= kMaxBadRowFields) {
            return false;
        }
    }
    return true;
}
