#include "ui/FontTypeface.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "core/Language.h"
#include "platform/Cp932.h"

namespace util {
namespace {

const QString kArial = QStringLiteral("Arial");
const QString kCourier = QStringLiteral("Courier");
const QString kCourierNew = QStringLiteral("Courier New");
const QString kAnyFace;

// The faces the program asks for by their Windows names, and the metric-compatible families that
// stand in for them here (fontconfig resolves the Windows name to the stand-in).
struct MetricAlias {
    QString face;
    QString standIn;
};
const MetricAlias kMetricAliases[] = {
    {kArial, QStringLiteral("Liberation Sans")},
    {kCourier, QStringLiteral("Liberation Mono")},
    {kCourierNew, QStringLiteral("Liberation Mono")},
};

QStringList WithMetricAliases(QStringList families) {
    for (const MetricAlias& alias : kMetricAliases) {
        if (families.contains(alias.standIn, Qt::CaseInsensitive)) {
            families.append(alias.face);
        }
    }
    return families;
}

}  // namespace

CFontTypeface::CFontTypeface() : CFontTypeface(&CFontTypeface::DatabaseFamilies) {}

CFontTypeface::CFontTypeface(InstalledFamilies installedFamilies)
    : installedFamilies_(std::move(installedFamilies)) {
    const CLanguage& language = CLanguage::Instance();
    candidates_[kRoleDefault] = {
        {kArial, 83, kDefaultPitch, kAnsiCharset},
        {kAnyFace, 0, kDefaultPitch, kAnsiCharset},
    };
    candidates_[kRoleFixedPitch] = {
        {kCourier, 13, kFixedPitch, kAnsiCharset},
        {kCourierNew, 17, kFixedPitch, kAnsiCharset},
        {kAnyFace, 17, kFixedPitch, kAnsiCharset},
    };
    candidates_[kRoleLcdSymbol] = {
        {QStringLiteral("QPX Symbols LCD Fonts 626H"), 13, kFixedPitch, kSymbolCharset},
        {kCourier, 13, kFixedPitch, kAnsiCharset},
        {kCourierNew, 17, kFixedPitch, kAnsiCharset},
        {kAnyFace, 17, kFixedPitch, kAnsiCharset},
    };
    candidates_[kRoleJapaneseGothic] = {
        {QStringLiteral("MS UI Gothic"), 12, kFixedPitch, kShiftJisCharset},
        {kCourier, 13, kFixedPitch, kAnsiCharset},
        {kAnyFace, 17, kFixedPitch, kAnsiCharset},
    };
    candidates_[kRoleLanguage] = {
        {Cp932::ToUnicode(language.GetFontName()), language.GetFontSize(), kDefaultPitch,
         kDefaultCharset},
        {kArial, 14, kDefaultPitch, kAnsiCharset},
        {kAnyFace, 0, kDefaultPitch, kAnsiCharset},
    };
    candidates_[kRoleJapaneseMincho] = {
        {QStringLiteral("ＭＳ 明朝"), 14, kFixedPitch, kShiftJisCharset},
        {kCourier, 13, kFixedPitch, kAnsiCharset},
        {kAnyFace, 17, kFixedPitch, kAnsiCharset},
    };
}

QStringList CFontTypeface::DatabaseFamilies(int charset) {
    switch (charset) {
        case kAnsiCharset:
            return WithMetricAliases(QFontDatabase::families(QFontDatabase::Latin));
        case kSymbolCharset:
            return QFontDatabase::families(QFontDatabase::Symbol);
        case kShiftJisCharset:
            return QFontDatabase::families(QFontDatabase::Japanese);
        default:
            return WithMetricAliases(QFontDatabase::families(QFontDatabase::Any));
    }
}

std::span<const FontCandidate> CFontTypeface::Candidates(int role) const {
    if (role < 0 || role >= kRoleCount) {
        return {};
    }
    return candidates_[static_cast<std::size_t>(role)];
}

// A face counts as installed when the family list of its character set names it (ignoring case).
// The real database's list also names the Windows faces whose metric-compatible stand-ins are
// installed, so "Arial" counts where Liberation Sans is.
bool CFontTypeface::IsInstalled(const FontCandidate& candidate) const {
    const QStringList families = installedFamilies_(candidate.charset);
    if (candidate.face.isEmpty()) {
        return !families.isEmpty();
    }
    return families.contains(candidate.face, Qt::CaseInsensitive);
}

int CFontTypeface::FindInstalledFace(int role) const {
    const std::span<const FontCandidate> candidates = Candidates(role);
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        if (IsInstalled(candidates[index])) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

bool CFontTypeface::CreateFont(QFont& font, int role) const {
    const int index = FindInstalledFace(role);
    if (index < 0) {
        return false;
    }
    const FontCandidate& candidate = Candidates(role)[static_cast<std::size_t>(index)];
    QFont created;
    if (role == kRoleDefault) {
        if (candidate.height > 0) {
            created.setPointSizeF(candidate.height / 10.0);
        }
    } else {
        if (candidate.height > 0) {
            created.setPixelSize(candidate.height);
        }
        created.setWeight(QFont::Normal);
        created.setItalic(false);
        created.setUnderline(false);
        created.setStrikeOut(false);
        if ((candidate.pitchAndFamily & kPitchMask) == kFixedPitch) {
            created.setFixedPitch(true);
            created.setStyleHint(QFont::TypeWriter);
        }
    }
    // Qt has no character set on a font: the set only chose which families counted as installed.
    if (!candidate.face.isEmpty()) {
        created.setFamily(candidate.face);
    } else if (created.fixedPitch()) {
        // The application's family would win over the style hint; with none, Qt picks a
        // fixed-pitch family by the hint. Any other face keeps the application's family.
        created.setFamilies({});
    }
    font = created;
    return true;
}

QFont CFontTypeface::WithCellHeight(QFont font, double cellPixels) {
    int em = std::max(1, static_cast<int>(std::lround(cellPixels)));
    font.setPixelSize(em);
    const double measured = QFontMetricsF(font).height();
    if (measured > 0) {
        em = std::max(1, static_cast<int>(std::lround(cellPixels * cellPixels / measured)));
        font.setPixelSize(em);
    }
    // The em comes in whole pixels; a cell that came out taller than asked takes the next smaller
    // em, so lines set one cell apart never overlap.
    while (em > 1 && QFontMetricsF(font).height() > cellPixels) {
        font.setPixelSize(--em);
    }
    return font;
}

}  // namespace util
