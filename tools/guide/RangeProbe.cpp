#include "RangeProbe.h"

#include <QApplication>
#include <QLineEdit>

#include "BuildStepPresenter.h"
#include "FilterProbe.h"

namespace {

// The most digits a number without a length limit is typed with: stays within an int.
constexpr int kMostDigits = 9;

constexpr char kHighestDigit = '9';
constexpr char kLowestDigit = '1';

// More of one digit than any field takes: the field keeps as many as its length limit lets in.
QString Repeated(char digit) {
    return QString(kMostDigits, QLatin1Char(digit));
}

}  // namespace

std::optional<int> RangeProbe::NumberIn(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

RangeProbe::Tried RangeProbe::Try(const Field& field, const QString& typed) {
    Tried tried;
    QLineEdit* edit = field.open();
    if (edit == nullptr) {
        tried.refused = true;
        return tried;
    }
    const qsizetype boxesBefore = boxes_.Shown().size();
    const QString before = edit->text();
    edit->selectAll();
    edit->del();
    FilterProbe::Type(*edit, typed);
    tried.typed = NumberIn(edit->text());
    if (!typed.isEmpty() && edit->text().isEmpty()) {
        // The filter took none of it: the field keeps what it held.
        edit->setText(before);
    }
    field.store();
    QApplication::processEvents();
    tried.refused = boxes_.Shown().size() > boxesBefore;
    boxes_.Forget(boxesBefore);
    tried.shown = field.shown();
    tried.kept = NumberIn(tried.shown);
    return tried;
}

QString RangeProbe::WordFor(const Tried& tried) {
    const QString shown = tried.shown.trimmed();
    return tried.refused || tried.kept || shown.isEmpty() ? QString() : shown;
}

int RangeProbe::Search(const Field& field, int kept, int notKept) {
    // Halves the gap until the two lie side by side: kept is then the end.
    while (notKept - kept > 1 || kept - notKept > 1) {
        const int middle = kept + (notKept - kept) / 2;
        const Tried tried = Try(field, QString::number(middle));
        if (!tried.refused && tried.kept == middle) {
            kept = middle;
        } else {
            anyRefused_ = anyRefused_ || tried.refused;
            notKept = middle;
        }
    }
    return kept;
}

QJsonObject RangeProbe::Find(const Field& field, const QString& name, QStringList& problems) {
    QLineEdit* edit = field.open();
    if (edit == nullptr) {
        return {};
    }
    const QString own = edit->text();
    anyRefused_ = false;
    // A number the field keeps to start the search from: its own, else the least one.
    std::optional<int> known = NumberIn(own);
    if (!known) {
        const Tried one = Try(field, QStringLiteral("1"));
        known = !one.refused ? one.kept : std::nullopt;
    }
    std::optional<int> highest;
    std::optional<int> lowest;
    QString zeroWord;
    QString emptyWord;
    if (known) {
        // The largest number typed: the highest digit the filter takes, as often as it fits.
        char digit = kHighestDigit;
        Tried high = Try(field, Repeated(digit));
        while (!high.typed && digit > kLowestDigit) {
            high = Try(field, Repeated(--digit));
        }
        anyRefused_ = anyRefused_ || high.refused;
        highest = !high.refused && high.kept && *high.kept >= *known
                      ? *high.kept
                      : Search(field, *known, high.typed.value_or(*known + 1));
        // The least number typed: a minus sign and nines where the filter takes a sign.
        const Tried low = Try(field, QLatin1Char('-') + Repeated(digit));
        anyRefused_ = anyRefused_ || low.refused;
        const int bottom = low.typed.value_or(0) < 0 ? *low.typed : 0;
        const Tried zero = bottom < 0 ? low : Try(field, QStringLiteral("0"));
        anyRefused_ = anyRefused_ || zero.refused;
        lowest = !zero.refused && zero.kept && *zero.kept <= *known
                     ? *zero.kept
                     : Search(field, *known, zero.typed.value_or(*known - 1));
        // A field that names its "none" by a word may take a 0 or an emptied field for it.
        zeroWord = WordFor(bottom < 0 ? Try(field, QStringLiteral("0")) : zero);
        emptyWord = WordFor(Try(field, QString()));
    }
    Try(field, own);
    if (field.shown() != own) {
        problems.append(QStringLiteral("%1: the field held \"%2\" and could not be given it back "
                                       "(it shows \"%3\")")
                            .arg(name, own, field.shown()));
    }
    QJsonObject range;
    if (lowest && highest) {
        range.insert(QStringLiteral("lowest"), *lowest);
        range.insert(QStringLiteral("highest"), *highest);
        range.insert(QStringLiteral("refused"), anyRefused_);
        if (!zeroWord.isEmpty()) {
            range.insert(QStringLiteral("zero"), zeroWord);
        }
        if (!emptyWord.isEmpty()) {
            range.insert(QStringLiteral("empty"), emptyWord);
        }
    }
    return range;
}
