#include "ReportFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QRawFont>
#include <algorithm>

namespace {

// In the order they are preferred.
const char* const kChineseFamilies[] = {
    "SimSun",
    "NSimSun",
    "WenQuanYi Zen Hei",
    "WenQuanYi Micro Hei",
    "Noto Sans CJK SC",
    "Droid Sans Fallback",
    "Source Han Sans SC",
    "AR PL UMing CN",
};

// A face that draws a Kangxi radical (U+2F00 to U+2FD5) with the glyph of its ideograph makes
// a PDF's text come out as the radical when it is copied or extracted ("⽆" for "无"), since a
// PDF maps each glyph back to one character only.
bool ExtractsAsWritten(const QString& family) {
    const QRawFont raw = QRawFont::fromFont(QFont(family));
    for (char32_t radical = 0x2F00; radical <= 0x2FD5; ++radical) {
        if (raw.supportsCharacter(radical)) {
            return false;
        }
    }
    return true;
}

QString ChooseTextFamily() {
    QString firstInstalled;
    for (const char* candidate : kChineseFamilies) {
        const QString family = QString::fromLatin1(candidate);
        if (!QFontDatabase::hasFamily(family)) {
            continue;
        }
        if (ExtractsAsWritten(family)) {
            return family;
        }
        if (firstInstalled.isEmpty()) {
            firstInstalled = family;
        }
    }
    return firstInstalled.isEmpty() ? QString::fromLatin1(kChineseFamilies[0]) : firstInstalled;
}

bool HasBoldStyle(const QString& family) {
    static QHash<QString, bool> known;
    if (!known.contains(family)) {
        const QStringList styles = QFontDatabase::styles(family);
        known.insert(family, std::any_of(styles.begin(), styles.end(), [&](const QString& style) {
                         return QFontDatabase::weight(family, style) >= QFont::Bold;
                     }));
    }
    return known.value(family);
}

}  // namespace

QString ReportTextFamily() {
    static const QString family = ChooseTextFamily();
    return family;
}

QFont ReportFont(const ReportText& text, int deviceDpi, bool* overstrike) {
    QFont font(text.face == ReportFace::PageNumber ? QStringLiteral("Arial") : ReportTextFamily());
    font.setStyleHint(text.face == ReportFace::PageNumber ? QFont::SansSerif : QFont::AnyStyle);
    font.setPixelSize(std::max(1, qRound(text.pixels * deviceDpi / 96.0)));
    // Qt emboldens a face that has no bold style when it rasterises glyphs, but not when it
    // draws their outlines, as a zoomed preview does: such a face is emboldened by the painter,
    // so that printer, preview and PDF show the same weight.
    *overstrike = text.bold && !HasBoldStyle(QFontInfo(font).family());
    font.setBold(text.bold && !*overstrike);
    return font;
}
