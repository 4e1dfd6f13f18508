/*
 * Builds the list of a number picker by running a test over a range of 0-based numbers and keeping
 * those that pass. Fill takes a list type, has ListedNumbers choose the range and the test for it,
 * and puts OFF ahead of the result. The tests read the zone manager set beforehand, and the list
 * is a snapshot: later changes to zones or records show only after another Fill. SaveText and
 * IsTextChanged work on the edit part's text alone, apart from the list.
 */
#include "ui/ComboGrCh.h"

#include <QLineEdit>

#include <algorithm>
#include <array>
#include <vector>

#include "core/Language.h"
#include "ui/ComboEntries.h"
#include "ui/EditGrCh.h"
#include "ui/ZonePickerQueries.h"

namespace {

using Q = ZonePickerQueries;

// The data-zone fields whose candidates the zone manager judges.
constexpr int kDataZoneField = 5;
constexpr int kNxdnDataZoneField = 6;

// How many records a list type looks at.
constexpr int kAllRecords = 250;
constexpr int kFirstHundred = 100;
constexpr int kFirst35 = 35;
constexpr int kFirst30 = 30;

// List types.
enum ListType {
    // Fill receives the type as a plain int, so these values have to match what its callers pass.
    // Types in neither this enum nor kEveryRecordTypes, such as 8, 9 and 18, list nothing but OFF.
    kEveryZone = 0,
    kTrunkingZones = 1,
    kPlainConventionalZones = 2,
    kNonSubtypeZones = 3,
    kZoneAndNonSubtypeZones = 4,
    kDataZones = 5,
    kNxdnDataZones = 6,
    kKindConventionalZones = 7,
    kAnalogRecords = 12,
    kAnalogRecordsOfConventional = 14,
    kNxdnRecordsOfConventional = 15,
    kLowFixedDigital = 19,
    kNonCallNxdn35 = 20,
    kNonCallNxdn30 = 21,
    kRecords30 = 22,
    kLowFixedDigitalToo = 23,
};

// The types that list every present record of the zone (the screens use them for different
// fields).
constexpr std::array kEveryRecordTypes{10, 11, 13, 16, 17};

// Goes by the zone's marker; the list types that compare GetZoneKind instead make a separate test.
bool IsConventional(const Q& zones, int zone) {
    return zones.GetZoneMarker(zone) == Q::kMarkerConventional;
}

// Whether a record is a call channel depends on its plan number, not on its place in the zone.
bool IsNonCallNxdn(const Q& zones, int zone, int channel) {
    return zones.IsChannelPresent(zone, channel) &&
           zones.GetChannelType(zone, channel) == Q::kChannelTypeNxdn &&
           !zones.IsCallChannelNumber(zones.GetChannelPlanNumber(zone, channel));
}

}  // namespace

CComboGrCh::CComboGrCh(QWidget* parent) : QComboBox(parent) {
    setInsertPolicy(QComboBox::NoInsert);
    // The number is shown in the edit part from the start: a screen shows the stored zone or
    // channel before the list is first filled (that waits for the focus), greyed or not.
    AttachDigitEdit();
}

// A count of 30 tries 0 to 29, which the user sees as 1 to 30.
std::vector<int> CComboGrCh::Matching(int count, const std::function<bool(int)>& admits) {
    std::vector<int> numbers;
    for (int number = 0; number < count; ++number) {
        if (admits(number)) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

// The zone matters to the record lists and to kZoneAndNonSubtypeZones; the other zone lists ignore
// it.
std::vector<int> CComboGrCh::ListedNumbers(int type, int zone) const {
    if (queries_ == nullptr) {
        return {};
    }
    const Q& q = *queries_;
    const auto present = [&q, zone](int channel) { return q.IsChannelPresent(zone, channel); };
    const auto presentOfType = [&q, zone](int channelType) {
        // The channel type is captured by value because the returned test is run after this call
        // has ended.
        return [&q, zone, channelType](int channel) {
            return q.IsChannelPresent(zone, channel) &&
                   q.GetChannelType(zone, channel) == channelType;
        };
    };
    // Checked ahead of the switch, where these types have no case and would end in the empty
    // default.
    if (std::find(kEveryRecordTypes.begin(), kEveryRecordTypes.end(), type) !=
        kEveryRecordTypes.end()) {
        return Matching(kAllRecords, present);
    }
    switch (type) {
        case kEveryZone:
            return Matching(kZoneCount, [&q](int z) { return q.IsZonePresent(z); });
        case kTrunkingZones:
            return Matching(kZoneCount,
                            [&q](int z) { return q.GetZoneMarker(z) == Q::kMarkerTrunking; });
        case kPlainConventionalZones:
            return Matching(kZoneCount, [&q](int z) {
                return IsConventional(q, z) && !q.HasConvZoneSubtype(z);
            });
        case kNonSubtypeZones:
            return Matching(kZoneCount, [&q](int z) { return q.IsNonSubtypeZone(z); });
        case kZoneAndNonSubtypeZones:
            // The given zone is listed even when it fails the subtype test.
            return Matching(kZoneCount,
                            [&q, zone](int z) { return z == zone || q.IsNonSubtypeZone(z); });
        case kDataZones:
            return Matching(kZoneCount, [&q](int z) {
                const int marker = q.GetZoneMarker(z);
                return (marker == Q::kMarkerConventional || marker == Q::kMarkerTrunking) &&
                       q.CanBeDataZone(z, kDataZoneField);
            });
        case kNxdnDataZones:
            return Matching(kZoneCount, [&q](int z) {
                return IsConventional(q, z) && q.CanBeDataZone(z, kNxdnDataZoneField);
            });
        case kKindConventionalZones:
            return Matching(kZoneCount,
                            [&q](int z) { return q.GetZoneKind(z) == Q::kKindConventional; });
        case kAnalogRecords:
            return Matching(kFirstHundred, presentOfType(Q::kChannelTypeAnalog));
        case kAnalogRecordsOfConventional:
            // A zone of another kind lists its present records whatever their channel type, unlike
            // the fixed digital and non-call lists, which are then empty.
            if (q.GetZoneKind(zone) == Q::kKindConventional) {
                return Matching(kAllRecords, presentOfType(Q::kChannelTypeAnalog));
            }
            return Matching(kAllRecords, present);
        case kNxdnRecordsOfConventional:
            if (IsConventional(q, zone)) {
                return Matching(kFirstHundred, presentOfType(Q::kChannelTypeNxdn));
            }
            return Matching(kFirstHundred, present);
        case kLowFixedDigital:
        case kLowFixedDigitalToo:
            if (!IsConventional(q, zone)) {
                return {};
            }
            return Matching(kFirstHundred, [&q, zone](int channel) {
                return q.IsLowFixedDigitalChannel(zone, channel);
            });
        case kNonCallNxdn35:
        case kNonCallNxdn30:
            if (!IsConventional(q, zone)) {
                return {};
            }
            return Matching(type == kNonCallNxdn35 ? kFirst35 : kFirst30,
                            [&q, zone](int channel) { return IsNonCallNxdn(q, zone, channel); });
        case kRecords30:
            return Matching(kFirst30, present);
        default:
            return {};
    }
}

void CComboGrCh::Fill(int type, int textLimit, int zone) {
    clear();
    // Texts and values grow in step, so equal positions describe one entry: record 4 becomes the
    // text "5" with data 4. OFF's 255 cannot clash with a number, as the highest one listed is
    // 249.
    QStringList texts{CLanguage::Instance().GetUiText(kOffText)};
    std::vector<int> values{kOffItemData};
    for (const int number : ListedNumbers(type, zone)) {
        texts.append(QString::number(number + 1));
        values.push_back(number);
    }
    // The emptied box lands on its first entry, OFF, so a caller that wants another number shown
    // has to select it after Fill.
    combo_entries::Append(*this, texts, values);
    edit_->SetLimitText(textLimit);
}

void CComboGrCh::AttachDigitEdit() {
    // The number edit takes digits only.
    edit_ = new CEditGrCh(this);
    combo_entries::TakeFilteringEdit(*this, *edit_);
    // Qt emits textEdited for typing but not for setText, so refilling the list does not raise
    // TextTyped.
    connect(edit_, &QLineEdit::textEdited, this, &CComboGrCh::TextTyped);
}

void CComboGrCh::SaveText() {
    savedText_ = currentText();
}

// Compares texts, so typing a number and then restoring the old one counts as unchanged. Until
// SaveText is first called the remembered text is empty, and whatever the box shows counts as a
// change.
int CComboGrCh::IsTextChanged() const {
    return currentText() != savedText_ ? 1 : 0;
}
