// The data file decoder: any bytes decode or are refused; a decoded file encodes, and its
// encoding decodes and encodes again to the same bytes.

#include "FuzzSupport.h"
#include "core/ConversionError.h"
#include "core/Globals.h"
#include "image/DataFileCodec.h"

namespace {

QByteArray Encode(const Codeplug& codeplug) {
    const QDateTime saved(QDate(2009, 5, 7), QTime(13, 45));
    try {
        return EncodeDataFile(codeplug, App().FrqList, saved);
    } catch (const ConversionError&) {
        Require(false, "a decoded codeplug does not encode");
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DecodedDataFile decoded =
        DecodeDataFile(BytesOf(data, size), App().MacList, App().FrqList);
    Require(decoded.codeplug.has_value() == decoded.error.isEmpty(),
            "a file is refused without a reason, or taken with one");
    if (!decoded.codeplug) {
        return 0;
    }
    const QByteArray first = Encode(*decoded.codeplug);
    const DecodedDataFile again = DecodeDataFile(first, App().MacList, App().FrqList);
    Require(again.codeplug.has_value(), "an encoded codeplug does not decode");
    Require(Encode(*again.codeplug) == first, "decode and encode do not give the same bytes");
    return 0;
}
