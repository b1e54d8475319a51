#pragma once

#include <QFont>
#include <QString>

#include "core/ReportPages.h"

// The report's faces. Its text face is SimSun; where SimSun is not installed (Linux) an
// installed Chinese face stands in.
QString ReportTextFamily();

// The font of a report text for a device of the given resolution, keeping the text's height
// in 96 dpi pixels. A bold text in a face without a bold style of its own comes back regular
// with `overstrike` set: the painter emboldens it itself.
QFont ReportFont(const ReportText& text, int deviceDpi, bool* overstrike);
